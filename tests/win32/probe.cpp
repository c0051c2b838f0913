// Acts on a running frustum.exe from another process, as other programs on
// the desktop can: one command a run, one line of result, exit status 0 when
// the command could be carried out.
//
//   probe minimize-restore   minimises the window "Form1" and restores it
//   probe state              prints "minimised" or "normal"
//   probe forge              sends BN_CLICKED for control ID 100 (the
//                            button's) with a window of its own, with the
//                            paint box's window, and with ID 0
//   probe name               prints the drawing area's accessible name
//   probe size               prints the client area in device pixels, the
//                            system's DPI, how aware of DPI the window is,
//                            and the window's own DPI
//   probe frame              prints the window's outer top-left corner and
//                            its client area's top-left, on the screen
//   probe resize W H         makes the client area W x H device pixels, as a
//                            drag of the window's frame does
//   probe close              asks the window to close, as its close box does
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <windows.h>

#include <oleacc.h>

namespace {

HWND Form()
{
    return FindWindowW(L"FrustumForm", L"Form1");
}

HWND PaintBox(HWND Form)
{
    return FindWindowExW(Form, nullptr, L"FrustumPaintBox", nullptr);
}

std::string Narrow(const wchar_t* Text)
{
    const int Length = WideCharToMultiByte(CP_UTF8, 0, Text, -1, nullptr, 0, nullptr, nullptr);
    std::string Out(static_cast<std::size_t>(Length > 0 ? Length - 1 : 0), '\0');
    if (Length > 1) WideCharToMultiByte(CP_UTF8, 0, Text, -1, Out.data(), Length, nullptr, nullptr);
    return Out;
}

int Forge(HWND Target)
{
    // A window of this process, with a pointer-sized value where frustum
    // once looked for a button of its own.
    HWND Own = CreateWindowExW(0, L"STATIC", L"forger", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(Own, GWLP_USERDATA, static_cast<LONG_PTR>(0x12345678));
    const HWND Box = PaintBox(Target);
    const struct {
        int Id;
        HWND From;
    } Forgeries[] = {{100, Own}, {100, Box}, {0, Own}, {0, Box}, {101, Box}};
    for (const auto& F : Forgeries)
        SendMessageW(Target, WM_COMMAND, MAKEWPARAM(F.Id, BN_CLICKED), reinterpret_cast<LPARAM>(F.From));
    DestroyWindow(Own);
    std::printf("sent %zu forged clicks\n", sizeof Forgeries / sizeof Forgeries[0]);
    return IsWindow(Target) ? 0 : 1;
}

int Name(HWND Target)
{
    CoInitialize(nullptr);
    IAccessible* Object = nullptr;
    const HRESULT Got = AccessibleObjectFromWindow(PaintBox(Target), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                   reinterpret_cast<void**>(&Object));
    if (FAILED(Got) || Object == nullptr) {
        std::printf("no accessible object: 0x%08lx\n", static_cast<unsigned long>(Got));
        return 1;
    }
    VARIANT Self;
    VariantInit(&Self);
    Self.vt = VT_I4;
    Self.lVal = CHILDID_SELF;
    BSTR Text = nullptr;
    const HRESULT Named = Object->get_accName(Self, &Text);
    Object->Release();
    if (FAILED(Named) || Text == nullptr) {
        std::printf("no name: 0x%08lx\n", static_cast<unsigned long>(Named));
        return 1;
    }
    std::printf("%s\n", Narrow(Text).c_str());
    SysFreeString(Text);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool Resize = argc > 1 && std::strcmp(argv[1], "resize") == 0;
    if (argc != (Resize ? 4 : 2)) {
        std::fprintf(stderr, "usage: probe minimize-restore|state|forge|name|size|frame|resize W H|default|close\n");
        return 2;
    }
    // Device pixels, as the screen has them, on a screen of any DPI; a
    // system that knows no per-monitor awareness has one DPI for all.
    if (!SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) SetProcessDPIAware();
    const HWND Target = Form();
    if (Target == nullptr) {
        std::printf("no window Form1\n");
        return 1;
    }
    const std::string Command = argv[1];
    if (Command == "minimize-restore") {
        ShowWindow(Target, SW_MINIMIZE);
        Sleep(500);
        ShowWindow(Target, SW_RESTORE);
        SetForegroundWindow(Target);
        std::printf("minimised and restored\n");
        return 0;
    }
    if (Command == "state") {
        std::printf("%s\n", IsIconic(Target) ? "minimised" : "normal");
        return 0;
    }
    if (Command == "forge") return Forge(Target);
    if (Command == "close") {
        PostMessageW(Target, WM_SYSCOMMAND, SC_CLOSE, 0);
        std::printf("asked to close\n");
        return 0;
    }
    if (Command == "name") return Name(Target);
    if (Command == "default") {
        // The button the dialog manager presses on Return, and its look.
        const LRESULT Id = SendMessageW(Target, DM_GETDEFID, 0, 0);
        const HWND Button = HIWORD(Id) == DC_HASDEFID ? GetDlgItem(Target, LOWORD(Id)) : nullptr;
        if (Button == nullptr) {
            std::printf("no default button\n");
            return 1;
        }
        wchar_t Caption[64] = L"";
        GetWindowTextW(Button, Caption, 64);
        const bool Framed = (GetWindowLongW(Button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        std::printf("%ls %s\n", Caption, Framed ? "framed" : "unframed");
        return 0;
    }
    if (Command == "size") {
        RECT Client{};
        GetClientRect(Target, &Client);
        HDC Screen = GetDC(nullptr);
        // How the system treats the window: 0 unaware, 1 system, 2 per monitor.
        const int Awareness = GetAwarenessFromDpiAwarenessContext(GetWindowDpiAwarenessContext(Target));
        std::printf("%ld %ld %d %d %u\n", Client.right, Client.bottom, GetDeviceCaps(Screen, LOGPIXELSX), Awareness,
                    GetDpiForWindow(Target));
        ReleaseDC(nullptr, Screen);
        return 0;
    }
    if (Command == "frame") {
        RECT Outer{};
        POINT Client{0, 0};
        if (!GetWindowRect(Target, &Outer) || !ClientToScreen(Target, &Client)) {
            std::printf("no frame\n");
            return 1;
        }
        std::printf("%ld %ld %ld %ld\n", Outer.left, Outer.top, Client.x, Client.y);
        return 0;
    }
    if (Resize) {
        const int Width = std::atoi(argv[2]), Height = std::atoi(argv[3]);
        RECT Outer{}, Client{};
        if (Width <= 0 || Height <= 0 || !GetWindowRect(Target, &Outer) || !GetClientRect(Target, &Client)) {
            std::printf("cannot resize to %s x %s\n", argv[2], argv[3]);
            return 1;
        }
        // The frame as the window has it now, around the new client area.
        const int FrameWidth = (Outer.right - Outer.left) - Client.right;
        const int FrameHeight = (Outer.bottom - Outer.top) - Client.bottom;
        if (!SetWindowPos(Target, nullptr, 0, 0, Width + FrameWidth, Height + FrameHeight,
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE)) {
            std::printf("the window was not resized\n");
            return 1;
        }
        std::printf("resized\n");
        return 0;
    }
    std::fprintf(stderr, "probe: unknown command %s\n", argv[1]);
    return 2;
}
