#include <new>

#include <emscripten/html5.h>

#include "ui/web/dom.h"
#include "ui/web/ports.h"

namespace Ui {

WebPaintBoxPort::WebPaintBoxPort(TPaintBoxInput Input, WebFormPort& Form)
    : FInput(Input), FForm(Form), FElement(frustum_dom_canvas(Form.Element(), this))
{
}

WebPaintBoxPort::~WebPaintBoxPort()
{
    if (FFrame != 0) emscripten_cancel_animation_frame(FFrame);
    frustum_dom_remove(FElement);
}

void WebPaintBoxPort::Place(const TRect& Bounds)
{
    frustum_dom_place(FElement, Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height);
    // The canvas's backing store has the box's device size, and its CSS size
    // is exactly that many device pixels: the browser shows it unscaled.
    const TScale Scale = FForm.Scale();
    const TDeviceRect D = Scale.Block(0, 0, Bounds.Width, Bounds.Height);
    const TSize Device{D.Right, D.Bottom};
    frustum_dom_canvas_size(FElement, Device.Width, Device.Height, Device.Width / Scale.Ratio(),
                            Device.Height / Scale.Ratio());
    if (Device == FDevice) return;
    FDevice = Device;
    try {
        FPixels.assign(static_cast<std::size_t>(FDevice.Width) * static_cast<std::size_t>(FDevice.Height), 0);
    } catch (const std::bad_alloc&) {
        FPixels = {};
    }
    // A canvas that changes size loses its pixels, as a window's newly shown
    // part needs painting: the browser asks for no paint, so the port paints
    // it at once. A new size or ratio comes in the frame's own observer or
    // media-query callback, before the browser shows that frame: a paint
    // asked for the next animation frame would leave this one blank.
    FAsked = {0, 0, FDevice.Width, FDevice.Height};
    PaintNow();
}

void WebPaintBoxPort::Raise()
{
    frustum_dom_raise(FElement);
}

void WebPaintBoxPort::Describe(const std::string& Name, const std::string& Description)
{
    frustum_dom_describe(FElement, Name.c_str(), Description.c_str());
}

void WebPaintBoxPort::Repaint(const TRect& Area, const TScale& Scale)
{
    Ask(Scale.Block(Area));
}

void WebPaintBoxPort::Restored()
{
    Ask({0, 0, FDevice.Width, FDevice.Height});
}

void WebPaintBoxPort::Ask(const TDeviceRect& Area)
{
    const TDeviceRect A = Intersect(Area, {0, 0, FDevice.Width, FDevice.Height});
    if (A.Empty()) return;
    Include(FAsked, A);
    if (FFrame == 0) FFrame = emscripten_request_animation_frame(Frame, this);
}

EM_BOOL WebPaintBoxPort::Frame(double, void* Port)
{
    auto* Self = static_cast<WebPaintBoxPort*>(Port);
    Self->FFrame = 0;
    Self->PaintNow();
    return EM_FALSE;
}

namespace {

// Where there are no pixels to write into: the canvas's own fill alone.
class CanvasFill : public TFillSurface {
  public:
    CanvasFill(int Canvas, const TDeviceRect& Bounds) : TFillSurface(Bounds), FCanvas(Canvas) {}
    void Fill(const TDeviceRect& Rect, TColor Color) override
    {
        frustum_dom_fill(FCanvas, Color, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    }

  private:
    int FCanvas;
};

} // namespace

void WebPaintBoxPort::PaintNow()
{
    const TDeviceRect Area = FAsked;
    FAsked = {};
    if (Area.Empty()) return;
    if (FPixels.empty()) {
        // No memory for the pixels now: the next size tries again.
        CanvasFill Fill(FElement, {0, 0, FDevice.Width, FDevice.Height});
        FInput.Report(TPaintWithoutSurface{Area, Fill});
        return;
    }
    // A canvas's ImageData holds red first.
    TDeviceSurface Surface(FPixels.data(), FDevice.Width, {0, 0, FDevice.Width, FDevice.Height}, TPixelOrder::Rgba);
    // The buffer keeps its pixels from paint to paint, as the canvas does:
    // the layer asks for what changed, and only that is painted and put.
    // An engine that copies the whole canvas before a put of part of it is
    // spared that copy where the picture is one colour but for what was
    // drawn: the whole canvas is filled, and only the drawn part put.
    static const bool PutCopiesCanvas = frustum_dom_put_copies_canvas() != 0;
    const bool Whole = Area == TDeviceRect{0, 0, FDevice.Width, FDevice.Height};
    TPlain Plain;
    FInput.Report(TPaint{FForm.Scale(), Area, Surface, PutCopiesCanvas && !Whole ? &Plain : nullptr});
    if (Plain.Is) {
        frustum_dom_fill(FElement, Plain.Ground, 0, 0, FDevice.Width, FDevice.Height);
        if (!Plain.Drawn.Empty())
            frustum_dom_put(FElement, FPixels.data(), FDevice.Width, FDevice.Height, &Plain.Drawn);
        return;
    }
    frustum_dom_put(FElement, FPixels.data(), FDevice.Width, FDevice.Height, &Area);
}

} // namespace Ui

extern "C" EMSCRIPTEN_KEEPALIVE void frustum_web_canvas_restored(Ui::WebPaintBoxPort* Port)
{
    Port->Restored();
}
