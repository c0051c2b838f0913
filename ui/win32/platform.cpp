#include <windows.h>

#include <commctrl.h>

#include "ui/forms.h"
#include "ui/win32/native.h"
#include "ui/win32/window_base.h"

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

TApplication::TApplication() : TApplication(std::make_unique<Win32Platform>()) {}

void Win32Platform::Initialize(int&, char**)
{
    // Version 6 of the common controls, asked for by the manifest, draws the
    // themed button.
    INITCOMMONCONTROLSEX Controls{sizeof Controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&Controls);
    RegisterClasses(GetModuleHandleW(nullptr));
}

std::unique_ptr<TFormPort> Win32Platform::NewForm(TForm& Form)
{
    return std::make_unique<Win32FormPort>(Form);
}

std::unique_ptr<TButtonPort> Win32Platform::NewButton(TButton& Button, TFormPort& Form)
{
    return std::make_unique<Win32ButtonPort>(Button, static_cast<Win32FormPort&>(Form));
}

std::unique_ptr<TPaintBoxPort> Win32Platform::NewPaintBox(TPaintBox& Box, TFormPort& Form)
{
    return std::make_unique<Win32PaintBoxPort>(Box, static_cast<Win32FormPort&>(Form));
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
        // Asked afresh each time: the handle is null once the window is gone.
        if (Form.Handle != nullptr && IsDialogMessageW(Form.Handle, &Message)) continue;
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
    return static_cast<int>(Message.wParam);
}

void Win32Platform::EndLoop(const std::exception_ptr&)
{
    PostQuitMessage(1);
}

} // namespace Ui
