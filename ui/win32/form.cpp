#include <windows.h>

#include "ui/forms.h"
#include "ui/win32/native.h"
#include "ui/win32/text.h"

namespace Ui {

namespace {

constexpr DWORD FormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD FormExStyle = 0;

} // namespace

LRESULT TForm::Impl::HandleMessage(UINT Message, WPARAM W, LPARAM L)
{
    switch (Message) {
    case WM_SIZE:
        if (W != SIZE_MINIMIZED) Form->ClientResized({LOWORD(L), HIWORD(L)});
        return 0;
    case WM_COMMAND:
        if (HIWORD(W) == BN_CLICKED && L != 0)
            if (auto* Button = reinterpret_cast<TButton*>(GetWindowLongPtrW(reinterpret_cast<HWND>(L), GWLP_USERDATA)))
                Button->Click();
        return 0;
    case WM_ACTIVATE:
        // Keep the focused control across a switch to another window.
        if (LOWORD(W) == WA_INACTIVE) {
            const HWND Focus = GetFocus();
            if (Focus != nullptr && IsChild(Handle, Focus)) Focused = Focus;
        }
        break;
    case WM_SETFOCUS:
        if (Focused != nullptr && IsWindow(Focused)) {
            SetFocus(Focused);
            return 0;
        }
        break;
    case WM_DESTROY:
        if (IsMain) PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(Handle, Message, W, L);
}

TForm::TForm(TApplication& Owner) : FOwner(Owner), FImpl(std::make_unique<Impl>())
{
    FImpl->Form = this;
    CreateWindowExW(FormExStyle, FormClassName, L"", FormStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, nullptr, nullptr, ProgramInstance(), FImpl.get());
}

TForm::~TForm()
{
    FControls.clear();
    if (FImpl->Handle != nullptr) DestroyWindow(FImpl->Handle);
}

void TForm::SetPosition(int Left, int Top)
{
    SetWindowPos(FImpl->Handle, nullptr, Left, Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetClientSize(int Width, int Height)
{
    FClient = {Width, Height};
    RECT Outer{0, 0, Width, Height};
    AdjustWindowRectEx(&Outer, FormStyle, FALSE, FormExStyle);
    SetWindowPos(FImpl->Handle, nullptr, 0, 0, Outer.right - Outer.left, Outer.bottom - Outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetCaption(const std::string& Caption)
{
    SetWindowTextW(FImpl->Handle, Widen(Caption).c_str());
}

void TForm::Show()
{
    ShowWindow(FImpl->Handle, SW_SHOWNORMAL);
    UpdateWindow(FImpl->Handle);
    FocusFirstControl();
}

} // namespace Ui
