// What the backend asks of the system beyond the window classes: its error
// texts and the DPI of a window.
#include <stdexcept>
#include <string>

#include <windows.h>

#include "ui/win32/ports.h"
#include "ui/win32/text.h"

namespace Ui {

void ThrowLastError(const char* What)
{
    const DWORD Code = GetLastError();
    wchar_t* Buffer = nullptr;
    const DWORD Length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, Code, 0, reinterpret_cast<wchar_t*>(&Buffer), 0, nullptr);
    std::wstring Text = Length != 0 ? std::wstring(Buffer, Length) : L"error " + std::to_wstring(Code);
    if (Buffer != nullptr) LocalFree(Buffer);
    while (!Text.empty() && (Text.back() == L'\n' || Text.back() == L'\r' || Text.back() == L' '))
        Text.pop_back();
    throw std::runtime_error(std::string(What) + ": " + Narrow(Text));
}

UINT WindowDpi(HWND Window)
{
    // Windows 10 knows each window's DPI; before it, the system's is all.
    static const auto GetDpiForWindowPtr = User32Function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    if (GetDpiForWindowPtr != nullptr && Window != nullptr)
        if (const UINT Dpi = GetDpiForWindowPtr(Window); Dpi != 0) return Dpi;
    HDC Screen = GetDC(nullptr);
    const int Dpi = GetDeviceCaps(Screen, LOGPIXELSX);
    ReleaseDC(nullptr, Screen);
    return Dpi > 0 ? static_cast<UINT>(Dpi) : 96;
}

} // namespace Ui
