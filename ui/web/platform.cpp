#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include <emscripten/emscripten.h>

#include "ui/failure.h"
#include "ui/forms.h"
#include "ui/web/dom.h"
#include "ui/web/ports.h"

namespace Ui {

// The two functions of the layer that this backend defines.
std::unique_ptr<TPlatform> MakePlatform()
{
    return std::make_unique<WebPlatform>();
}

void ShowFatal(const std::string& Text)
{
    frustum_dom_fail(Text.c_str());
}

void WebPlatform::Initialize(int&, char**)
{
    // The page's screen is a canvas with a 2D context.
    if (!frustum_dom_can_draw()) throw std::runtime_error("this browser gives the page no canvas to draw on");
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
    // A page is never closed by the program; the browser closes its tab.
    if (Failure) ReportFatal(Failure);
}

} // namespace Ui
