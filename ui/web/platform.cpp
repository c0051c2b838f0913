#include <cstdio>
#include <exception>
#include <string>

#include <emscripten/emscripten.h>

#include "ui/failure.h"
#include "ui/forms.h"
#include "ui/web/dom.h"
#include "ui/web/native.h"

namespace Ui {

TApplication::TApplication() : TApplication(std::make_unique<WebPlatform>()) {}

void WebPlatform::Initialize(int&, char**) {}

std::unique_ptr<TFormPort> WebPlatform::NewForm(TForm& Form)
{
    return std::make_unique<WebFormPort>(Form);
}

std::unique_ptr<TButtonPort> WebPlatform::NewButton(TButton& Button, TFormPort& Form)
{
    return std::make_unique<WebButtonPort>(Button, static_cast<WebFormPort&>(Form));
}

std::unique_ptr<TPaintBoxPort> WebPlatform::NewPaintBox(TPaintBox& Box, TFormPort& Form)
{
    return std::make_unique<WebPaintBoxPort>(Box, static_cast<WebFormPort&>(Form));
}

int WebPlatform::RunLoop(TFormPort&)
{
    // The browser's own loop delivers the events from here on, for as long
    // as the page lives; the call never returns.
    emscripten_exit_with_live_runtime();
    return 0;
}

void WebPlatform::EndLoop(const std::exception_ptr& Failure)
{
    // A page's loop never returns to say it: the failure is reported here.
    ReportFatal(Failure);
}

void ShowFatal(const std::string& Text)
{
    frustum_dom_fail(Text.c_str());
}

} // namespace Ui
