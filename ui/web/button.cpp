#include <emscripten/emscripten.h>

#include "ui/web/dom.h"
#include "ui/web/ports.h"

namespace Ui {

WebButtonPort::WebButtonPort(TButtonInput Input, WebFormPort& Form)
    : FInput(Input), FElement(frustum_dom_button(Form.Element(), this))
{
}

void WebButtonPort::Pressed()
{
    FInput.Report(TPressed{});
}

WebButtonPort::~WebButtonPort()
{
    frustum_dom_remove(FElement);
}

void WebButtonPort::Place(const TRect& Bounds)
{
    frustum_dom_place(FElement, Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height);
}

void WebButtonPort::Raise()
{
    frustum_dom_raise(FElement);
}

void WebButtonPort::SetDefault(bool)
{
    // A page has no default button of its own: an Enter that no button took
    // goes to the layer from the form (frustum_dom_watch).
}

void WebButtonPort::Describe(const std::string& Name, const std::string& Description)
{
    frustum_dom_describe(FElement, Name.c_str(), Description.c_str());
}

void WebButtonPort::SetCaption(const std::string& Caption)
{
    frustum_dom_set_text(FElement, Caption.c_str());
}

void WebButtonPort::SetFocus()
{
    frustum_dom_focus(FElement);
}

} // namespace Ui

extern "C" EMSCRIPTEN_KEEPALIVE void frustum_web_button_pressed(Ui::WebButtonPort* Port)
{
    Port->Pressed();
}
