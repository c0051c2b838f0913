// The floor of the Windows program: the window "Form1" in plain Win32 with a
// box that only fills itself white and the same "Rotate" button, drawn by
// version 6 of the common controls in the message font, as the program's
// is. A click of the button invalidates the box: the cheapest repaint the
// system makes of a box of that size. Linked with the program's resources,
// it has its manifest too, and so its theme and its DPI awareness.
#pragma once

#include <windows.h>

#include <commctrl.h>

namespace Bench {

struct FillForm {
    HWND Window, Box, Button;
};

namespace Detail {

inline LRESULT CALLBACK FillBoxProc(HWND Window, UINT Message, WPARAM W, LPARAM L)
{
    if (Message == WM_ERASEBKGND) return 1;
    if (Message == WM_PAINT) {
        PAINTSTRUCT Paint;
        HDC Dc = BeginPaint(Window, &Paint);
        PatBlt(Dc, Paint.rcPaint.left, Paint.rcPaint.top, Paint.rcPaint.right - Paint.rcPaint.left,
               Paint.rcPaint.bottom - Paint.rcPaint.top, WHITENESS);
        EndPaint(Window, &Paint);
        return 0;
    }
    return DefWindowProcW(Window, Message, W, L);
}

inline LRESULT CALLBACK FillFormProc(HWND Window, UINT Message, WPARAM W, LPARAM L)
{
    if (Message == WM_COMMAND && HIWORD(W) == BN_CLICKED) {
        // The form keeps its box in its user data.
        InvalidateRect(reinterpret_cast<HWND>(GetWindowLongPtrW(Window, GWLP_USERDATA)), nullptr, FALSE);
        return 0;
    }
    if (Message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(Window, Message, W, L);
}

} // namespace Detail

// The floor's window at (X, Y) with a client area of W x (H + 40): the box
// of W x H, and the button as its anchors make it from the designed 360 x
// 400, or held to a 40-pixel strip below the box. Null parts where a window
// could not be made.
inline FillForm MakeFillForm(int X, int Y, int W, int H, bool Strip)
{
    INITCOMMONCONTROLSEX Controls{sizeof Controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&Controls);
    const HINSTANCE Instance = GetModuleHandleW(nullptr);
    for (int K = 0; K < 2; ++K) {
        const bool IsForm = K == 0;
        WNDCLASSEXW Class{};
        Class.cbSize = sizeof Class;
        Class.lpfnWndProc = IsForm ? Detail::FillFormProc : Detail::FillBoxProc;
        Class.hInstance = Instance;
        Class.hCursor = IsForm ? LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)) : nullptr;
        Class.hbrBackground = IsForm ? reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1) : nullptr;
        Class.lpszClassName = IsForm ? L"FillForm" : L"FillBox";
        RegisterClassExW(&Class);
    }
    constexpr DWORD Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT Outer{0, 0, W, H + 40};
    AdjustWindowRectEx(&Outer, Style, FALSE, WS_EX_CONTROLPARENT);
    FillForm F{};
    F.Window = CreateWindowExW(WS_EX_CONTROLPARENT, L"FillForm", L"Form1", Style, X, Y, Outer.right - Outer.left,
                               Outer.bottom - Outer.top, nullptr, nullptr, Instance, nullptr);
    if (F.Window == nullptr) return F;
    F.Box = CreateWindowExW(0, L"FillBox", L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, W, H, F.Window, nullptr,
                            Instance, nullptr);
    SetWindowLongPtrW(F.Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(F.Box));
    const int ButtonTop = Strip ? H : 360, ButtonHeight = Strip ? 40 : H + 40 - 360;
    F.Button = CreateWindowExW(0, L"BUTTON", L"Rotate",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | BS_DEFPUSHBUTTON, 0, ButtonTop, W,
                               ButtonHeight, F.Window, reinterpret_cast<HMENU>(100), Instance, nullptr);
    NONCLIENTMETRICSW Metrics{};
    Metrics.cbSize = sizeof Metrics;
    if (F.Button != nullptr && SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof Metrics, &Metrics, 0))
        SendMessageW(F.Button, WM_SETFONT, reinterpret_cast<WPARAM>(CreateFontIndirectW(&Metrics.lfMessageFont)),
                     FALSE);
    if (F.Box != nullptr) SetWindowPos(F.Box, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(F.Window, SW_SHOWNORMAL);
    UpdateWindow(F.Window);
    return F;
}

} // namespace Bench
