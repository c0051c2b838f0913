#include <algorithm>

#include <windows.h>

#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/win32/native.h"

namespace Ui {

namespace {

SIZE ClientSize(HWND Window)
{
    RECT Client{};
    GetClientRect(Window, &Client);
    return {Client.right - Client.left, Client.bottom - Client.top};
}

} // namespace

PaintBoxWindow::~PaintBoxWindow()
{
    if (Memory != nullptr) {
        SelectObject(Memory, Original);
        DeleteDC(Memory);
    }
    if (Picture != nullptr) DeleteObject(Picture);
    if (Handle != nullptr && IsWindow(Handle)) DestroyWindow(Handle);
}

void PaintBoxWindow::Replace(int Width, int Height, bool FillGrown)
{
    HDC Screen = GetDC(Handle);
    if (Memory == nullptr) {
        Memory = CreateCompatibleDC(Screen);
        Original = GetCurrentObject(Memory, OBJ_BITMAP);
    }
    HBITMAP Next = Width > 0 && Height > 0 ? CreateCompatibleBitmap(Screen, Width, Height) : nullptr;
    ReleaseDC(Handle, Screen);

    HDC Copy = CreateCompatibleDC(Memory);
    if (Next != nullptr) {
        const HGDIOBJ Before = SelectObject(Copy, Next);
        if (FillGrown) {
            const RECT All{0, 0, Width, Height};
            FillRect(Copy, &All, FormBackground());
        }
        if (Picture != nullptr)
            BitBlt(Copy, 0, 0, std::min<int>(Width, PictureSize.cx), std::min<int>(Height, PictureSize.cy), Memory, 0,
                   0, SRCCOPY);
        SelectObject(Copy, Before);
    }
    DeleteDC(Copy);

    SelectObject(Memory, Next != nullptr ? Next : static_cast<HBITMAP>(Original));
    if (Picture != nullptr) DeleteObject(Picture);
    Picture = Next;
    PictureSize = Next != nullptr ? SIZE{Width, Height} : SIZE{0, 0};
}

HDC PaintBoxWindow::Canvas()
{
    const SIZE Box = ClientSize(Handle);
    if (Picture == nullptr || PictureSize.cx != Box.cx || PictureSize.cy != Box.cy) Replace(Box.cx, Box.cy, true);
    return Picture != nullptr ? Memory : nullptr;
}

void PaintBoxWindow::Resized(int Width, int Height)
{
    // The picture shrinks with the box, so memory follows the size; it never
    // grows here: a part no press has erased yet shows the form's background.
    if (Picture != nullptr && (Width < PictureSize.cx || Height < PictureSize.cy))
        Replace(std::min<int>(Width, PictureSize.cx), std::min<int>(Height, PictureSize.cy), false);
}

LRESULT PaintBoxWindow::HandleMessage(UINT Message, WPARAM W, LPARAM L)
{
    switch (Message) {
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers every pixel
    case WM_SIZE:
        Resized(LOWORD(L), HIWORD(L));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT Paint;
        HDC Screen = BeginPaint(Handle, &Paint);
        if (Picture != nullptr) BitBlt(Screen, 0, 0, PictureSize.cx, PictureSize.cy, Memory, 0, 0, SRCCOPY);
        // The form's background where the picture does not reach.
        const SIZE Box = ClientSize(Handle);
        const RECT Right{PictureSize.cx, 0, Box.cx, Box.cy};
        const RECT Below{0, PictureSize.cy, PictureSize.cx, Box.cy};
        FillRect(Screen, &Right, FormBackground());
        FillRect(Screen, &Below, FormBackground());
        EndPaint(Handle, &Paint);
        return 0;
    }
    }
    return DefWindowProcW(Handle, Message, W, L);
}

void PaintBoxCanvas::FillPixels(const TRect& Rect, TColor Color)
{
    HDC Memory = FBox.Canvas();
    if (Memory == nullptr) return;
    const RECT Area{Rect.Left, Rect.Top, Rect.Left + Rect.Width, Rect.Top + Rect.Height};
    HBRUSH Brush = CreateSolidBrush(Color);
    ::FillRect(Memory, &Area, Brush);
    DeleteObject(Brush);
    InvalidateRect(FBox.Handle, &Area, FALSE);
}

void PaintBoxCanvas::DrawLinePixels(TPoint From, TPoint To, TColor Color, int Width)
{
    HDC Memory = FBox.Canvas();
    if (Memory == nullptr) return;
    HPEN Pen = CreatePen(PS_SOLID, Width, Color);
    const HGDIOBJ Before = SelectObject(Memory, Pen);
    MoveToEx(Memory, From.X, From.Y, nullptr);
    ::LineTo(Memory, To.X, To.Y);
    SelectObject(Memory, Before);
    DeleteObject(Pen);
    const RECT Touched{std::min(From.X, To.X) - Width, std::min(From.Y, To.Y) - Width,
                       std::max(From.X, To.X) + Width + 1, std::max(From.Y, To.Y) + Width + 1};
    InvalidateRect(FBox.Handle, &Touched, FALSE);
}

TPaintBox::TPaintBox(TForm& Owner) : TControl(Owner), FImpl(std::make_unique<Impl>())
{
    CreateWindowExW(0, PaintBoxClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                    Owner.Native().Handle, nullptr, ProgramInstance(), &FImpl->Box);
    // A drawing area lies below the form's windowed controls.
    SetWindowPos(FImpl->Box.Handle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

TPaintBox::~TPaintBox() = default;

TCanvas& TPaintBox::Canvas()
{
    return FImpl->Canvas;
}

void TPaintBox::Place(const TRect& Bounds)
{
    SetWindowPos(FImpl->Box.Handle, nullptr, Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace Ui
