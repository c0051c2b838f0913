#include <windows.h>

#include "ui/forms.h"
#include "ui/win32/ports.h"
#include "ui/win32/text.h"
#include "ui/win32/window_proc.h"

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

} // namespace

Win32FormPort::Win32FormPort(TFormInput Input) : FInput(Input)
{
    if (CreateWindowExW(FormExStyle, FormClassName, L"", FormStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), this) == nullptr)
        ThrowLastError("cannot create the form's window");
    FDpi = WindowDpi(Handle);
    MakeFont();
}

Win32FormPort::~Win32FormPort()
{
    // Its controls have gone already, each with its window.
    UnhookAndDestroy(Handle);
    if (FFont != nullptr) DeleteObject(FFont);
}

void Win32FormPort::RemoveButton(Win32ButtonPort& Button)
{
    if (FFocused == Button.Handle) FFocused = nullptr;
    if (FDefault == &Button) FDefault = nullptr;
    std::erase(FButtons, &Button);
}

TColor Win32FormPort::Background() const
{
    // COLORREF is 0x00BBGGRR, as TColor.
    return static_cast<TColor>(GetSysColor(COLOR_BTNFACE));
}

void Win32FormPort::MakeFont()
{
    // The message font, sized for this window's DPI.
    using ParametersForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    static const auto ParametersForDpi = User32Function<ParametersForDpiFn>("SystemParametersInfoForDpi");
    NONCLIENTMETRICSW Metrics{};
    Metrics.cbSize = sizeof Metrics;
    bool Got =
        ParametersForDpi != nullptr && ParametersForDpi(SPI_GETNONCLIENTMETRICS, sizeof Metrics, &Metrics, 0, FDpi);
    if (!Got && SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof Metrics, &Metrics, 0)) {
        Metrics.lfMessageFont.lfHeight =
            MulDiv(Metrics.lfMessageFont.lfHeight, static_cast<int>(FDpi), static_cast<int>(WindowDpi(nullptr)));
        Got = true;
    }
    HFONT Next = Got ? CreateFontIndirectW(&Metrics.lfMessageFont) : nullptr;
    if (Next == nullptr) return;
    for (Win32ButtonPort* Button : FButtons)
        SendMessageW(Button->Handle, WM_SETFONT, reinterpret_cast<WPARAM>(Next), TRUE);
    if (FFont != nullptr) DeleteObject(FFont);
    FFont = Next;
}

void Win32FormPort::RestoreFocus()
{
    // The control that had the focus; when it is gone, the layer's choice.
    if (FFocused != nullptr && IsWindow(FFocused) && IsChild(Handle, FFocused))
        SetFocus(FFocused);
    else
        FInput.Report(TFocusArrived{});
}

LRESULT Win32FormPort::HandleMessage(UINT Message, WPARAM W, LPARAM L)
{
    switch (Message) {
    case WM_SIZE:
        if (W != SIZE_MINIMIZED)
            FInput.Report(
                TDeviceClientResized{Scale(), static_cast<double>(LOWORD(L)), static_cast<double>(HIWORD(L))});
        return 0;
    case WM_COMMAND: {
        // Only a click of one of our own buttons, named by its control ID and
        // sent with its own window, is taken; anything else is ignored.
        if (HIWORD(W) != BN_CLICKED || L == 0) return 0;
        for (Win32ButtonPort* Button : FButtons)
            if (Button->Id == LOWORD(W) && Button->Handle == reinterpret_cast<HWND>(L)) {
                Button->Input.Report(TPressed{});
                break;
            }
        return 0;
    }
    case DM_GETDEFID:
        if (FDefault != nullptr) return MAKELRESULT(FDefault->Id, DC_HASDEFID);
        return 0;
    case WM_SYSCOLORCHANGE:
        // The system's buttons hear of it only from their parent.
        for (Win32ButtonPort* Button : FButtons)
            SendMessageW(Button->Handle, WM_SYSCOLORCHANGE, W, L);
        FInput.Report(TColoursChanged{});
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(W) == WA_INACTIVE) {
            // Keep the focused control across a switch to another window.
            const HWND Focus = GetFocus();
            if (Focus != nullptr && IsChild(Handle, Focus)) FFocused = Focus;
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
        // device pixels and a font for the new DPI; the layer asks for the
        // boxes to be painted again.
        FDpi = LOWORD(W);
        MakeFont();
        const RECT* Suggested = reinterpret_cast<const RECT*>(L);
        SetWindowPos(Handle, nullptr, Suggested->left, Suggested->top, Suggested->right - Suggested->left,
                     Suggested->bottom - Suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        FInput.Report(TScaleChanged{});
        return 0;
    }
    case WM_CLOSE:
        // The close box, Alt+F4 or another program asking: the layer answers,
        // and the window stays until its port goes.
        FInput.Report(TCloseRequested{});
        return 0;
    }
    return DefWindowProcW(Handle, Message, W, L);
}

void Win32FormPort::SetPosition(int Left, int Top)
{
    // A place on the desktop, in its own pixels.
    SetWindowPos(Handle, nullptr, Left, Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32FormPort::SetClientSize(TSize Client)
{
    const TScale S = Scale();
    const SIZE Outer =
        OuterSize({static_cast<LONG>(S.Edge(Client.Width)), static_cast<LONG>(S.Edge(Client.Height))}, FDpi);
    SetWindowPos(Handle, nullptr, 0, 0, Outer.cx, Outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32FormPort::SetCaption(const std::string& Caption)
{
    SetWindowTextW(Handle, Widen(Caption).c_str());
}

void Win32FormPort::Show(bool Main)
{
    // The main form opens as its launcher asked: normal, minimised, maximised.
    // That is what SW_SHOWDEFAULT means; the launcher's own word is taken
    // where it gave one, since not every system maps the one to the other.
    int Show = SW_SHOWNORMAL;
    if (Main) {
        STARTUPINFOW Startup{};
        Startup.cb = sizeof Startup;
        GetStartupInfoW(&Startup);
        Show = (Startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? Startup.wShowWindow : SW_SHOWDEFAULT;
    }
    ShowWindow(Handle, Show);
    UpdateWindow(Handle);
}

void Win32FormPort::Hide()
{
    ShowWindow(Handle, SW_HIDE);
}

} // namespace Ui
