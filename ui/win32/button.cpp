#include <stdexcept>

#include <windows.h>

#include "ui/win32/ports.h"
#include "ui/win32/text.h"

namespace Ui {

Win32ButtonPort::Win32ButtonPort(TButtonInput Pressed, Win32FormPort& Form) : Input(Pressed), FForm(Form)
{
    // The form's first button is its default one: Return presses it.
    if (Form.Handle == nullptr) throw std::runtime_error("cannot create a button: the form's window is gone");
    Id = Form.NextButtonId();
    Handle = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | BS_PUSHBUTTON, 0,
                             0, 0, 0, Form.Handle, reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id)),
                             GetModuleHandleW(nullptr), nullptr);
    if (Handle == nullptr) ThrowLastError("cannot create a button");
    Form.AddButton(*this);
    SendMessageW(Handle, WM_SETFONT, reinterpret_cast<WPARAM>(Form.Font()), FALSE);
}

Win32ButtonPort::~Win32ButtonPort()
{
    FForm.RemoveButton(*this);
    if (Handle != nullptr) DestroyWindow(Handle);
}

void Win32ButtonPort::SetCaption(const std::string& Caption)
{
    if (Handle != nullptr) SetWindowTextW(Handle, Widen(Caption).c_str());
}

void Win32ButtonPort::SetDefault(bool Default)
{
    // The dialog manager draws the default button's frame and presses it on
    // Return; it asks the form which one that is.
    if (Default)
        FForm.SetDefault(this);
    else if (FForm.Default() == this)
        FForm.SetDefault(nullptr);
    if (Handle != nullptr) SendMessageW(Handle, BM_SETSTYLE, Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void Win32ButtonPort::Raise()
{
    if (Handle != nullptr) SetWindowPos(Handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32ButtonPort::SetFocus()
{
    if (Handle != nullptr) ::SetFocus(Handle);
}

void Win32ButtonPort::Describe(const std::string&, const std::string&)
{
    // The system's proxy names a button by its caption and has no place for
    // a description.
}

void Win32ButtonPort::Place(const TRect& Bounds)
{
    if (Handle == nullptr) return;
    const TDeviceRect D = FForm.DeviceBounds(Bounds);
    SetWindowPos(Handle, nullptr, D.Left, D.Top, D.Right - D.Left, D.Bottom - D.Top, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace Ui
