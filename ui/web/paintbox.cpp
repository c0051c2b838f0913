#include <emscripten/html5.h>

#include "ui/web/dom.h"
#include "ui/web/native.h"

namespace Ui {

WebPaintBoxPort::WebPaintBoxPort(TPaintBox& Box, WebFormPort& Form)
    : FBox(Box), FForm(Form), FElement(frustum_dom_canvas(Form.Element())), FBackground(frustum_dom_background())
{
}

WebPaintBoxPort::~WebPaintBoxPort()
{
    if (FFrame != 0) emscripten_cancel_animation_frame(FFrame);
    frustum_dom_remove(FElement);
}

void WebPaintBoxPort::Place(const TRect& Bounds)
{
    FBounds = Bounds;
    frustum_dom_place(FElement, Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height);
    Rescaled();
}

void WebPaintBoxPort::Rescaled()
{
    // The canvas's backing store has the box's device size, and its CSS size
    // is exactly that many device pixels: the browser shows it unscaled.
    const TScale Scale = FForm.Scale();
    const TDeviceRect D = Scale.Block(0, 0, FBounds.Width, FBounds.Height);
    FDevice = {D.Right, D.Bottom};
    FPixels.assign(static_cast<std::size_t>(FDevice.Width) * static_cast<std::size_t>(FDevice.Height), 0);
    frustum_dom_canvas_size(FElement, FDevice.Width, FDevice.Height, FDevice.Width / Scale.Ratio(),
                            FDevice.Height / Scale.Ratio());
    // A canvas that changes size loses its pixels: all of it is painted again.
    FAsked = {};
    Ask({0, 0, FDevice.Width, FDevice.Height});
}

void WebPaintBoxPort::Describe(const std::string& Name, const std::string& Description)
{
    frustum_dom_describe(FElement, Name.c_str(), Description.c_str());
}

void WebPaintBoxPort::Repaint(const TRect& Area)
{
    Ask(FForm.Scale().Block(Area.Left, Area.Top, 1LL * Area.Left + Area.Width, 1LL * Area.Top + Area.Height));
}

void WebPaintBoxPort::Ask(const TDeviceRect& Area)
{
    const TDeviceRect A = Intersect(Area, {0, 0, FDevice.Width, FDevice.Height});
    if (A.Empty()) return;
    FAsked = Unite(FAsked, A);
    if (FFrame == 0) FFrame = emscripten_request_animation_frame(Frame, this);
}

int WebPaintBoxPort::Frame(double, void* Port)
{
    auto* Self = static_cast<WebPaintBoxPort*>(Port);
    Self->FFrame = 0;
    Self->PaintNow();
    return EM_FALSE;
}

void WebPaintBoxPort::PaintNow()
{
    const TDeviceRect Area = FAsked;
    FAsked = {};
    if (Area.Empty()) return;
    // A canvas's ImageData holds red first.
    TDeviceSurface Surface(FPixels.data(), FDevice.Width, {0, 0, FDevice.Width, FDevice.Height}, TPixelOrder::Rgba);
    FBox.Paint(FForm.Scale(), Area, Surface, FBackground);
    frustum_dom_put(FElement, FPixels.data(), FDevice.Width, FDevice.Height, Area.Left, Area.Top, Area.Right,
                    Area.Bottom);
}

} // namespace Ui
