#include <windows.h>

#include "ui/win32/ports.h"
#include "ui/win32/text.h"

namespace Ui {

Win32ButtonPort::Win32ButtonPort(TButtonInput Reports, Win32FormPort& Form) : Input(Reports), FForm(Form)
{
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
    // Unhooked first: the form hears nothing more from it. A focused window
    // that goes hands the focus to its parent, which would ask the layer whom
    // to give it to while the form's controls go: the focus goes nowhere.
    FForm.RemoveButton(*this);
    if (GetFocus() == Handle) ::SetFocus(nullptr);
    DestroyWindow(Handle);
}

void Win32ButtonPort::SetCaption(const std::string& Caption)
{
    SetWindowTextW(Handle, Widen(Caption).c_str());
}

void Win32ButtonPort::SetDefault(bool Default)
{
    // The dialog manager draws the default button's frame and presses it on
    // Return; it asks the form which one that is.
    if (Default)
        FForm.SetDefault(this);
    else if (FForm.Default() == this)
        FForm.SetDefault(nullptr);
    SendMessageW(Handle, BM_SETSTYLE, Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void Win32ButtonPort::Raise()
{
    SetWindowPos(Handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32ButtonPort::SetFocus()
{
    ::SetFocus(Handle);
}

void Win32ButtonPort::Describe(const std::string&, const std::string&)
{
    // The system's proxy names a button by its caption and has no place for
    // a description.
}

void Win32ButtonPort::Place(const TRect& Bounds)
{
    const TDeviceRect D = FForm.DeviceBounds(Bounds);
    SetWindowPos(Handle, nullptr, D.Left, D.Top, D.Right - D.Left, D.Bottom - D.Top, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace Ui
