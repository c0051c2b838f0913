#include <emscripten/html5.h>

#include "ui/web/dom.h"
#include "ui/web/ports.h"

namespace Ui {

namespace {

// A click, or Space or Enter on the focused button, which the browser
// turns into a click.
EM_BOOL Clicked(int, const EmscriptenMouseEvent*, void* Input)
{
    static_cast<const TButtonInput*>(Input)->Pressed();
    return EM_TRUE;
}

} // namespace

WebButtonPort::WebButtonPort(TButtonInput Input, WebFormPort& Form)
    : FInput(Input), FElement(frustum_dom_button(Form.Element())), FSelector("#frustum-" + std::to_string(FElement))
{
    emscripten_set_click_callback(FSelector.c_str(), &FInput, EM_FALSE, Clicked);
}

WebButtonPort::~WebButtonPort()
{
    emscripten_set_click_callback(FSelector.c_str(), nullptr, EM_FALSE, nullptr);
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
