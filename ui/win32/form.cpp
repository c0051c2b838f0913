#include <windows.h>

#include "ui/forms.h"
#include "ui/win32/native.h"
#include "ui/win32/text.h"

namespace Ui {

namespace {

constexpr DWORD FormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// Tab and Return move between and press the form's controls, as in a dialog.
constexpr DWORD FormExStyle = WS_EX_CONTROLPARENT;

// The outer size of a window whose client area is Client device pixels, at
// the window's own DPI where the system can say.
SIZE OuterSize(SIZE Client, UINT Dpi)
{
    using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto AdjustForDpi = User32Function<AdjustForDpiFn>("AdjustWindowRectExForDpi");
    RECT Outer{0, 0, Client.cx, Client.cy};
    if (AdjustForDpi == nullptr || !AdjustForDpi(&Outer, FormStyle, FALSE, FormExStyle, Dpi))
        AdjustWindowRectEx(&Outer, FormStyle, FALSE, FormExStyle);
    return {Outer.right - Outer.left, Outer.bottom - Outer.top};
}

int ToLogical(int Device, const TScale& Scale)
{
    return static_cast<int>(Device / Scale.Ratio() + 0.5);
}

} // namespace

TForm::Impl::~Impl()
{
    if (Font != nullptr) DeleteObject(Font);
}

void TForm::Impl::MakeFont()
{
    // The message font, sized for this window's DPI.
    using ParametersForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    static const auto ParametersForDpi = User32Function<ParametersForDpiFn>("SystemParametersInfoForDpi");
    NONCLIENTMETRICSW Metrics{};
    Metrics.cbSize = sizeof Metrics;
    bool Got =
        ParametersForDpi != nullptr && ParametersForDpi(SPI_GETNONCLIENTMETRICS, sizeof Metrics, &Metrics, 0, Dpi);
    if (!Got && SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof Metrics, &Metrics, 0)) {
        Metrics.lfMessageFont.lfHeight =
            MulDiv(Metrics.lfMessageFont.lfHeight, static_cast<int>(Dpi), static_cast<int>(WindowDpi(nullptr)));
        Got = true;
    }
    HFONT Next = Got ? CreateFontIndirectW(&Metrics.lfMessageFont) : nullptr;
    if (Next == nullptr) return;
    for (TButton* Button : Buttons)
        SendMessageW(Button->Native().Handle, WM_SETFONT, reinterpret_cast<WPARAM>(Next), TRUE);
    if (Font != nullptr) DeleteObject(Font);
    Font = Next;
}

void TForm::Impl::RestoreFocus()
{
    // The control that had the focus, or the first tab stop when it is gone.
    HWND Target = Focused != nullptr && IsWindow(Focused) && IsChild(Handle, Focused)
                      ? Focused
                      : GetNextDlgTabItem(Handle, nullptr, FALSE);
    if (Target != nullptr) SetFocus(Target);
}

LRESULT TForm::Impl::HandleMessage(UINT Message, WPARAM W, LPARAM L)
{
    switch (Message) {
    case WM_SIZE:
        if (W != SIZE_MINIMIZED) {
            const TScale S = Scale();
            Form->ClientResized({ToLogical(LOWORD(L), S), ToLogical(HIWORD(L), S)});
        }
        return 0;
    case WM_COMMAND: {
        // Only a click of one of our own buttons, named by its control ID and
        // sent with its own window, is taken; anything else is ignored.
        if (HIWORD(W) != BN_CLICKED || L == 0) return 0;
        for (TButton* Button : Buttons)
            if (Button->Native().Id == LOWORD(W) && Button->Native().Handle == reinterpret_cast<HWND>(L)) {
                Button->Click();
                break;
            }
        return 0;
    }
    case DM_GETDEFID:
        if (!Buttons.empty()) return MAKELRESULT(Buttons.front()->Native().Id, DC_HASDEFID);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(W) == WA_INACTIVE) {
            // Keep the focused control across a switch to another window.
            const HWND Focus = GetFocus();
            if (Focus != nullptr && IsChild(Handle, Focus)) Focused = Focus;
        } else if (HIWORD(W) == 0) {
            RestoreFocus();
            return 0;
        }
        break;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_DPICHANGED: {
        // Another screen, another scale: the same logical numbers in new
        // device pixels, a font for the new DPI, and every pixel drawn again.
        Dpi = LOWORD(W);
        MakeFont();
        const RECT* Suggested = reinterpret_cast<const RECT*>(L);
        SetWindowPos(Handle, nullptr, Suggested->left, Suggested->top, Suggested->right - Suggested->left,
                     Suggested->bottom - Suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        Form->ScaleChanged();
        RedrawWindow(Handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return 0;
    }
    case WM_DESTROY:
        if (IsMain) PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(Handle, Message, W, L);
}

TForm::TForm(TApplication& Owner) : FOwner(Owner), FImpl(std::make_unique<Impl>())
{
    FImpl->Form = this;
    if (CreateWindowExW(FormExStyle, FormClassName, L"", FormStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, nullptr, nullptr, ProgramInstance(), FImpl.get()) == nullptr)
        ThrowLastError("cannot create the form's window");
    FImpl->Dpi = WindowDpi(FImpl->Handle);
    FImpl->MakeFont();
}

TForm::~TForm()
{
    FControls.clear();
    if (FImpl->Handle != nullptr) DestroyWindow(FImpl->Handle);
}

void TForm::SetPosition(int Left, int Top)
{
    // A place on the desktop, in its own pixels.
    SetWindowPos(FImpl->Handle, nullptr, Left, Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetClientSize(int Width, int Height)
{
    // The controls follow at once; the window's own report then agrees.
    ClientResized({Width, Height});
    const TScale S = FImpl->Scale();
    const SIZE Outer = OuterSize({static_cast<LONG>(S.Edge(Width)), static_cast<LONG>(S.Edge(Height))}, FImpl->Dpi);
    SetWindowPos(FImpl->Handle, nullptr, 0, 0, Outer.cx, Outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetCaption(const std::string& Caption)
{
    SetWindowTextW(FImpl->Handle, Widen(Caption).c_str());
}

void TForm::Show()
{
    // The main form opens as its launcher asked: normal, minimised, maximised.
    // That is what SW_SHOWDEFAULT means; the launcher's own word is taken
    // where it gave one, since not every system maps the one to the other.
    int Show = SW_SHOWNORMAL;
    if (FImpl->IsMain) {
        STARTUPINFOW Startup{};
        Startup.cb = sizeof Startup;
        GetStartupInfoW(&Startup);
        Show = (Startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? Startup.wShowWindow : SW_SHOWDEFAULT;
    }
    ShowWindow(FImpl->Handle, Show);
    UpdateWindow(FImpl->Handle);
    FocusFirstControl();
}

} // namespace Ui
