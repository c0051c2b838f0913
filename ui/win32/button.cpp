#include <stdexcept>

#include <windows.h>

#include "ui/win32/native.h"
#include "ui/win32/text.h"

namespace Ui {

Win32ButtonPort::Win32ButtonPort(TButton& Owner, Win32FormPort& Form) : Button(Owner), FForm(Form)
{
    // The form's first button is its default one: Return presses it.
    if (Form.Handle == nullptr) throw std::runtime_error("cannot create a button: the form's window is gone");
    const DWORD Kind = Form.HasButtons() ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON;
    Id = Form.NextButtonId();
    Handle = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | Kind, 0, 0, 0, 0,
                             Form.Handle, reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id)), GetModuleHandleW(nullptr),
                             nullptr);
    if (Handle == nullptr) ThrowLastError("cannot create a button");
    Form.AddButton(*this);
    SendMessageW(Handle, WM_SETFONT, reinterpret_cast<WPARAM>(Form.Font()), FALSE);
    // Stacked above the drawing, so that nothing drawn covers it.
    SetWindowPos(Handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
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
