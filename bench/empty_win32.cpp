// An empty Win32 window of the main window's size and place: what the system
// itself costs to start a window program.
#include <windows.h>

namespace {

LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM W, LPARAM L)
{
    // Closing the window destroys it, and the quit message posted here is what then ends the loop
    // in main.
    if (Message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(Window, Message, W, L);
}

} // namespace

int main()
{
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof Class;
    Class.lpfnWndProc = WindowProc;
    Class.hInstance = GetModuleHandleW(nullptr);
    Class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // A class brush may be a system colour's index plus one, so that index 0 does not read as no
    // brush.
    Class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    Class.lpszClassName = L"EmptyForm";
    RegisterClassExW(&Class);
    RECT Outer{0, 0, 360, 400};
    // Grows the 360 x 400 client area by caption and frame; left and top turn negative, so the
    // size is taken as differences.
    AdjustWindowRectEx(&Outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND Window = CreateWindowExW(0, L"EmptyForm", L"Form1", WS_OVERLAPPEDWINDOW, 290, 119, Outer.right - Outer.left,
                                  Outer.bottom - Outer.top, nullptr, nullptr, Class.hInstance, nullptr);
    ShowWindow(Window, SW_SHOWNORMAL);
    UpdateWindow(Window);
    MSG Message;
    while (GetMessageW(&Message, nullptr, 0, 0) > 0) {
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
    return 0;
}
