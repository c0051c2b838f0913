#include <cstdio>
#include <stdexcept>
#include <string>

#include <windows.h>

#include <commctrl.h>

#include "ui/failure.h"
#include "ui/forms.h"
#include "ui/win32/ports.h"
#include "ui/win32/text.h"
#include "ui/win32/window_proc.h"

namespace Ui {

namespace {

void RegisterClasses(HINSTANCE Instance)
{
    WNDCLASSEXW Form{};
    Form.cbSize = sizeof Form;
    Form.lpfnWndProc = ForwardingWindowProc<Win32FormPort>;
    Form.hInstance = Instance;
    Form.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    Form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    Form.lpszClassName = FormClassName;
    Form.hIcon = static_cast<HICON>(LoadImageW(Instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                               GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    Form.hIconSm = static_cast<HICON>(LoadImageW(Instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                 GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    WNDCLASSEXW Box{};
    Box.cbSize = sizeof Box;
    Box.lpfnWndProc = ForwardingWindowProc<Win32PaintBoxPort>;
    Box.hInstance = Instance;
    Box.hCursor = Form.hCursor;
    Box.lpszClassName = PaintBoxClassName;
    if (!RegisterClassExW(&Form)) ThrowLastError("cannot register the form's window class");
    if (!RegisterClassExW(&Box)) ThrowLastError("cannot register the paint box's window class");
}

} // namespace

// The two functions of the layer that this backend defines.
std::unique_ptr<TPlatform> MakePlatform()
{
    return std::make_unique<Win32Platform>();
}

void ShowFatal(const std::string& Text)
{
    // Shown once the event loop has ended and the windows are gone: no window
    // of the program takes messages meanwhile. A quit still pending would end
    // the box's own loop before anyone read it, so none is left.
    MSG Pending;
    while (PeekMessageW(&Pending, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    if (MessageBoxW(nullptr, Widen(Text).c_str(), L"frustum", MB_OK | MB_ICONERROR | MB_TASKMODAL) == 0)
        // No box can be shown: standard error, where a console has one.
        std::fprintf(stderr, "%s\n", Text.c_str());
}

void Win32Platform::Initialize(int&, char**)
{
    if (GetSystemMetrics(SM_CXVIRTUALSCREEN) <= 0 || GetSystemMetrics(SM_CYVIRTUALSCREEN) <= 0)
        throw std::runtime_error("there is no desktop to show the window on");
    // Version 6 of the common controls, asked for by the manifest, draws the
    // themed button.
    INITCOMMONCONTROLSEX Controls{sizeof Controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&Controls);
    RegisterClasses(GetModuleHandleW(nullptr));
}

int Win32Platform::RunLoop(TFormPort& Main)
{
    const Win32FormPort& Form = static_cast<Win32FormPort&>(Main);
    MSG Message{};
    for (;;) {
        const BOOL Got = GetMessageW(&Message, nullptr, 0, 0);
        if (Got == 0) break;
        if (Got == -1) ThrowLastError("cannot read the message queue");
        // The form's keys work as in a dialog: Tab, Return, Space.
        if (IsDialogMessageW(Form.Handle, &Message)) continue;
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
    return static_cast<int>(Message.wParam);
}

void Win32Platform::EndLoop(const std::exception_ptr& Failure)
{
    PostQuitMessage(Failure ? 1 : 0);
}

} // namespace Ui
