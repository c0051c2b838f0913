// The window procedure of a window class of ours: the object behind the
// window comes with CreateWindowExW, is stored at WM_NCCREATE and gets every
// later message in its HandleMessage, until the object unhooks its window,
// in its destructor and before it destroys it: what the system sends while
// the window goes reaches the system's own procedure alone.
#pragma once

#include <exception>

#include <windows.h>

namespace Ui {

template <class T> LRESULT CALLBACK ForwardingWindowProc(HWND Window, UINT Message, WPARAM W, LPARAM L)
{
    if (Message == WM_NCCREATE) {
        auto* Create = reinterpret_cast<CREATESTRUCTW*>(L);
        auto* Owner = static_cast<T*>(Create->lpCreateParams);
        SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Owner));
        Owner->Handle = Window;
    }
    auto* Owner = reinterpret_cast<T*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    if (Owner == nullptr) return DefWindowProcW(Window, Message, W, L);
    // No exception may cross into the system's code. The layer catches what
    // the program's handlers throw; anything else is handed to it here, and
    // the loop ends.
    try {
        return Owner->HandleMessage(Message, W, L);
    } catch (...) {
        Owner->Failed(std::current_exception());
    }
    return 0;
}

// Unhooks Window from its object, then destroys it.
inline void UnhookAndDestroy(HWND Window)
{
    SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
    DestroyWindow(Window);
}

} // namespace Ui
