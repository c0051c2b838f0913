// The program's form on the Win32 port, in-process: presses of Rotate by
// BM_CLICK, and after each the update region Windows was asked for, read
// before the paint, against the device pixels of the box that the paint
// changed, read back from the window. Prints one line a press; exit status
// 0 where every press after the first asked for all that changed, for little
// more, and for well under half of the box, and the window then shows the
// whole picture.
//
//   repaint_probe RATIO
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <windows.h>

#include "app/unit1.h"
#include "ui/forms.h"

namespace {

void Pump()
{
    MSG Message;
    for (int K = 0; K < 50; ++K) {
        while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&Message);
            DispatchMessageW(&Message);
        }
        Sleep(10);
    }
}

// The window's pixels as it shows them, device pixels, row by row.
std::vector<COLORREF> Shown(HWND Box, int Width, int Height)
{
    std::vector<COLORREF> Pixels(static_cast<std::size_t>(Width) * Height);
    HDC Screen = GetDC(Box);
    HDC Memory = CreateCompatibleDC(Screen);
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof Info.bmiHeader;
    Info.bmiHeader.biWidth = Width;
    Info.bmiHeader.biHeight = -Height;
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;
    void* Bits = nullptr;
    HBITMAP Dib = CreateDIBSection(Memory, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    HGDIOBJ Old = SelectObject(Memory, Dib);
    BitBlt(Memory, 0, 0, Width, Height, Screen, 0, 0, SRCCOPY);
    GdiFlush();
    // The fourth byte of a 32-bit DIB's pixel is no part of its colour, and
    // a copy from the screen leaves it as the system likes.
    const auto* Words = static_cast<const COLORREF*>(Bits);
    for (std::size_t K = 0; K < Pixels.size(); ++K)
        Pixels[K] = Words[K] & 0xFFFFFFu;
    SelectObject(Memory, Old);
    DeleteObject(Dib);
    DeleteDC(Memory);
    ReleaseDC(Box, Screen);
    return Pixels;
}

// The whole picture, as a paint of all of the box draws it now.
std::vector<COLORREF> Whole(HWND Box, int Width, int Height)
{
    InvalidateRect(Box, nullptr, FALSE);
    UpdateWindow(Box);
    return Shown(Box, Width, Height);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: repaint_probe RATIO\n");
        return 2;
    }
    const double Ratio = std::atof(argv[1]);
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    Ui::TApplication Application;
    Application.Initialize(argc, argv);
    Application.CreateForm(Form1);
    Form1->Show();
    Pump();
    const HWND Form = FindWindowW(L"FrustumForm", L"Form1");
    const HWND Box = Form ? FindWindowExW(Form, nullptr, L"FrustumPaintBox", nullptr) : nullptr;
    const HWND Button = Form ? FindWindowExW(Form, nullptr, L"BUTTON", nullptr) : nullptr;
    if (Box == nullptr || Button == nullptr) {
        std::printf("no window Form1 with a box and a button\n");
        return 1;
    }
    RECT Client{};
    GetClientRect(Box, &Client);
    const int Width = Client.right, Height = Client.bottom;
    const int Want = static_cast<int>(std::lround(360 * Ratio));
    if (Width != Want || Height != Want) {
        std::printf("the box is %d x %d device pixels, not %d x %d at a ratio of %g\n", Width, Height, Want, Want,
                    Ratio);
        return 1;
    }
    bool Good = true;
    for (int Press = 0; Press < 5; ++Press) {
        const std::vector<COLORREF> Before = Shown(Box, Width, Height);
        SendMessageW(Button, BM_CLICK, 0, 0);
        RECT Asked{};
        GetUpdateRect(Box, &Asked, FALSE);
        UpdateWindow(Box);
        Pump();
        const std::vector<COLORREF> After = Shown(Box, Width, Height);
        RECT Changed{Width, Height, 0, 0};
        for (int Y = 0; Y < Height; ++Y)
            for (int X = 0; X < Width; ++X)
                if (Before[static_cast<std::size_t>(Y) * Width + X] != After[static_cast<std::size_t>(Y) * Width + X]) {
                    Changed.left = std::min<LONG>(Changed.left, X);
                    Changed.top = std::min<LONG>(Changed.top, Y);
                    Changed.right = std::max<LONG>(Changed.right, X + 1);
                    Changed.bottom = std::max<LONG>(Changed.bottom, Y + 1);
                }
        std::printf("press %d at a ratio of %g: asked %ld, %ld to %ld, %ld; changed %ld, %ld to %ld, %ld\n", Press,
                    Ratio, Asked.left, Asked.top, Asked.right, Asked.bottom, Changed.left, Changed.top, Changed.right,
                    Changed.bottom);
        if (Press == 0) continue; // the first replaces the background: all of the box
        // A logical pixel of slack, as the cover of a block in logical
        // pixels may reach a device pixel or two further.
        const LONG Slack = static_cast<LONG>(std::ceil(3 * Ratio));
        const bool Holds = Changed.right > Changed.left && Asked.left <= Changed.left && Asked.top <= Changed.top &&
                           Asked.right >= Changed.right && Asked.bottom >= Changed.bottom;
        const bool Tight = Asked.left >= Changed.left - Slack && Asked.top >= Changed.top - Slack &&
                           Asked.right <= Changed.right + Slack && Asked.bottom <= Changed.bottom + Slack;
        const bool Small = 2LL * (Asked.right - Asked.left) * (Asked.bottom - Asked.top) < 1LL * Width * Height;
        if (!Holds || !Tight || !Small) {
            std::printf("press %d: the repaint asked %s\n", Press,
                        !Holds   ? "does not hold what changed"
                        : !Tight ? "reaches beyond what changed"
                                 : "is not small");
            Good = false;
        }
    }
    // Several presses before one paint, then what the window shows.
    for (int K = 0; K < 3; ++K)
        SendMessageW(Button, BM_CLICK, 0, 0);
    UpdateWindow(Box);
    Pump();
    const std::vector<COLORREF> Kept = Shown(Box, Width, Height);
    const std::vector<COLORREF> Picture = Whole(Box, Width, Height);
    for (std::size_t K = 0; K < Kept.size(); ++K)
        if (Kept[K] != Picture[K]) {
            std::printf("after three presses, device pixel %d, %d shows %06lx where a whole paint has %06lx\n",
                        static_cast<int>(K % Width), static_cast<int>(K / Width), Kept[K], Picture[K]);
            Good = false;
            break;
        }
    if (Good) std::printf("every press asked for what changed at a ratio of %g\n", Ratio);
    std::fflush(stdout);
    std::_Exit(Good ? 0 : 1);
}
