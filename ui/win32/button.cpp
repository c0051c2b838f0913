#include <windows.h>

#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/win32/native.h"
#include "ui/win32/text.h"

namespace Ui {

TButton::TButton(TForm& Owner) : TControl(Owner), FImpl(std::make_unique<Impl>())
{
    TForm::Impl& Form = Owner.Native();
    FImpl->Id = TForm::Impl::FirstButtonId + static_cast<int>(Form.Buttons.size());
    // The form's first button is its default one: Return presses it.
    const DWORD Kind = Form.Buttons.empty() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    FImpl->Handle = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | Kind, 0,
                                    0, 0, 0, Form.Handle, reinterpret_cast<HMENU>(static_cast<INT_PTR>(FImpl->Id)),
                                    ProgramInstance(), nullptr);
    if (FImpl->Handle == nullptr) ThrowLastError("cannot create a button");
    Form.Buttons.push_back(this);
    SendMessageW(FImpl->Handle, WM_SETFONT, reinterpret_cast<WPARAM>(Form.Font), FALSE);
    // A window of its own above the drawing: nothing drawn covers it.
    SetWindowPos(FImpl->Handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

TButton::~TButton()
{
    std::erase(Owner().Native().Buttons, this);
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

void TButton::Describe(const std::string&, const std::string&)
{
    // The system's proxy names a button by its caption and has no place for
    // a description.
}

void TButton::Place(const TRect& Bounds)
{
    const TDeviceRect D = DeviceBounds(Owner().Native(), Bounds);
    SetWindowPos(FImpl->Handle, nullptr, D.Left, D.Top, D.Right - D.Left, D.Bottom - D.Top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace Ui
