#include <windows.h>

#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/win32/native.h"
#include "ui/win32/text.h"

namespace Ui {

TButton::TButton(TForm& Owner) : TControl(Owner), FImpl(std::make_unique<Impl>())
{
    FImpl->Handle =
        CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | BS_PUSHBUTTON, 0, 0,
                        0, 0, Owner.Native().Handle, nullptr, ProgramInstance(), nullptr);
    SetWindowLongPtrW(FImpl->Handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SendMessageW(FImpl->Handle, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont()), FALSE);
    // A window of its own above the drawing: nothing drawn covers it.
    SetWindowPos(FImpl->Handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

TButton::~TButton()
{
    if (IsWindow(FImpl->Handle)) DestroyWindow(FImpl->Handle);
}

void TButton::SetCaption(const std::string& Caption)
{
    SetWindowTextW(FImpl->Handle, Widen(Caption).c_str());
}

void TButton::SetFocus()
{
    ::SetFocus(FImpl->Handle);
}

void TButton::Place(const TRect& Bounds)
{
    SetWindowPos(FImpl->Handle, nullptr, Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace Ui
