#include <emscripten/emscripten.h>

#include "ui/web/dom.h"
#include "ui/web/ports.h"

namespace Ui {

WebFormPort::WebFormPort(TFormInput Input) : FInput(Input), FElement(frustum_dom_form()), FRatio(frustum_dom_ratio()) {}

void WebFormPort::SetPosition(int, int)
{
    // A page places its own content: the form stays at the top left.
}

void WebFormPort::SetClientSize(TSize Client)
{
    frustum_dom_place(FElement, 0, 0, Client.Width, Client.Height);
}

void WebFormPort::SetCaption(const std::string& Caption)
{
    frustum_dom_set_title(Caption.c_str());
}

WebFormPort::~WebFormPort()
{
    // What the page holds of this port goes first, then the element; the
    // controls' elements in it have gone with their ports already.
    if (FWatched) frustum_dom_unwatch(FElement);
    frustum_dom_remove(FElement);
}

void WebFormPort::Show(bool)
{
    frustum_dom_show(FElement, 1);
    if (FWatched) return;
    frustum_dom_watch(FElement, this);
    FWatched = true;
}

void WebFormPort::Hide()
{
    frustum_dom_show(FElement, 0);
}

TColor WebFormPort::Background() const
{
    return frustum_dom_background();
}

void WebFormPort::Resized(double CssWidth, double CssHeight)
{
    FInput.Report(TLogicalClientResized{CssWidth, CssHeight});
}

void WebFormPort::ColoursChanged()
{
    FInput.Report(TColoursChanged{});
}

void WebFormPort::ReturnPressed()
{
    FInput.Report(TReturnPressed{});
}

void WebFormPort::FocusLeft(int Why)
{
    FInput.Report(TFocusLeft{Why == 1 ? TFocusLoss::Press : Why == 2 ? TFocusLoss::Hidden : TFocusLoss::Away});
}

void WebFormPort::FocusArrived()
{
    FInput.Report(TFocusArrived{});
}

void WebFormPort::RatioChanged(double Ratio)
{
    if (Ratio == FRatio) return;
    FRatio = Ratio;
    // Each control is placed again, a paint box's canvas in new device pixels.
    FInput.Report(TScaleChanged{});
}

} // namespace Ui

extern "C" {

EMSCRIPTEN_KEEPALIVE void frustum_web_form_resized(Ui::WebFormPort* Port, double Width, double Height)
{
    Port->Resized(Width, Height);
}

EMSCRIPTEN_KEEPALIVE void frustum_web_ratio_changed(Ui::WebFormPort* Port, double Ratio)
{
    Port->RatioChanged(Ratio);
}

EMSCRIPTEN_KEEPALIVE void frustum_web_colours_changed(Ui::WebFormPort* Port)
{
    Port->ColoursChanged();
}

EMSCRIPTEN_KEEPALIVE void frustum_web_return_pressed(Ui::WebFormPort* Port)
{
    Port->ReturnPressed();
}

EMSCRIPTEN_KEEPALIVE void frustum_web_focus_left(Ui::WebFormPort* Port, int Why)
{
    Port->FocusLeft(Why);
}

EMSCRIPTEN_KEEPALIVE void frustum_web_focus_arrived(Ui::WebFormPort* Port)
{
    Port->FocusArrived();
}
}
