/*
 * Registers the two window classes, remembers the running application and pumps its messages until
 * the program quits. Initialize has to come before any form or paint box window is created, since
 * it registers their classes; Run then shows the first form and loops.
 */
#include <stdexcept>

#include <windows.h>

#include <commctrl.h>

#include "ui/forms.h"
#include "ui/win32/native.h"
#include "ui/win32/window_base.h"

namespace Ui {

namespace {

// Not owned: Initialize points it at the application's Impl, and the destructor clears it only if
// it still points there.
TApplication::Impl* Running = nullptr;

void RegisterClasses(HINSTANCE Instance)
{
    WNDCLASSEXW Form{};
    Form.cbSize = sizeof Form;
    Form.lpfnWndProc = ForwardingWindowProc<TForm::Impl>;
    Form.hInstance = Instance;
    Form.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // Windows takes a system colour's index plus one here, so that index 0 isn't mistaken for no
    // brush.
    Form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    Form.lpszClassName = FormClassName;
    Form.hIcon = static_cast<HICON>(LoadImageW(Instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                               GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    Form.hIconSm = static_cast<HICON>(LoadImageW(Instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                 GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    // With no background brush, the default erase paints nothing.
    WNDCLASSEXW Box{};
    Box.cbSize = sizeof Box;
    Box.lpfnWndProc = ForwardingWindowProc<PaintBoxWindow>;
    Box.hInstance = Instance;
    Box.hCursor = Form.hCursor;
    Box.lpszClassName = PaintBoxClassName;
    if (!RegisterClassExW(&Form)) ThrowLastError("cannot register the form's window class");
    if (!RegisterClassExW(&Box)) ThrowLastError("cannot register the paint box's window class");
}

} // namespace

HINSTANCE ProgramInstance()
{
    return Running != nullptr ? Running->Instance : GetModuleHandleW(nullptr);
}

TApplication::TApplication() : FImpl(std::make_unique<Impl>()) {}

TApplication::~TApplication()
{
    // The forms go while Running is still set, so ProgramInstance keeps answering from it during
    // their teardown.
    FForms.clear();
    if (Running == FImpl.get()) Running = nullptr;
}

void TApplication::Initialize(int&, char**)
{
    // Version 6 of the common controls, asked for by the manifest, draws the
    // themed button.
    INITCOMMONCONTROLSEX Controls{sizeof Controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&Controls);

    FImpl->Instance = GetModuleHandleW(nullptr);
    Running = FImpl.get();
    RegisterClasses(FImpl->Instance);
}

int TApplication::Run()
{
    if (FForms.empty()) throw std::logic_error("the application has no main form");
    TForm& Main = *FForms.front();
    Main.Native().IsMain = true;
    Main.Show();
    MSG Message{};
    for (;;) {
        // The BOOL has three outcomes: 0 for WM_QUIT, -1 for an error, anything else for a
        // message.
        const BOOL Got = GetMessageW(&Message, nullptr, 0, 0);
        if (Got == 0) break;
        if (Got == -1) ThrowLastError("cannot read the message queue");
        // The form's keys work as in a dialog: Tab, Return, Space.
        if (Main.Native().Handle != nullptr && IsDialogMessageW(Main.Native().Handle, &Message)) continue;
        // A message IsDialogMessageW took has already been dispatched; handling it here too would
        // deliver it twice.
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
    // WM_QUIT carries the exit code given to PostQuitMessage.
    return static_cast<int>(Message.wParam);
}

} // namespace Ui
