#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <windows.h>

#include "ui/win32/ports.h"
#include "ui/win32/text.h"
#include "ui/win32/window_proc.h"

namespace Ui {

namespace {

// GDI's own fill into Dc, with the DC brush that Dc holds.
void FillThrough(HDC Dc, const TDeviceRect& Rect, TColor Color)
{
    SetDCBrushColor(Dc, Color);
    PatBlt(Dc, Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top, PATCOPY);
}

// A surface that fills through GDI into Dc and has no pixels to write into:
// the screen's paint DC, where there is no memory for a DIB, or for the
// ground of a plain picture.
class GdiFill : public TFillSurface {
  public:
    GdiFill(HDC Dc, const RECT& Area) : TFillSurface({Area.left, Area.top, Area.right, Area.bottom}), FDc(Dc)
    {
        SelectObject(Dc, GetStockObject(DC_BRUSH));
    }
    void Fill(const TDeviceRect& Rect, TColor Color) override { FillThrough(FDc, Rect, Color); }

  private:
    HDC FDc;
};

// The paint's area, written into a DIB section of the port's own: GDI gives
// no pointer into a window's pixels. Large fills go through GDI's own fill
// into it, the pieces of lines through its pixel pointer, and one BitBlt
// copies the area to the screen, or of a plain picture only what was drawn.
// The memory DC holds its DC brush already.
class DibSurface : public TDeviceSurface {
  public:
    DibSurface(HDC Memory, std::uint32_t* Bits, int Stride, const RECT& Area)
        : TDeviceSurface(Bits + static_cast<std::ptrdiff_t>(Area.top) * Stride + Area.left, Stride,
                         {Area.left, Area.top, Area.right, Area.bottom}),
          FDc(Memory)
    {
    }
    void Fill(const TDeviceRect& Rect, TColor Color) override
    {
        FillThrough(FDc, Rect, Color);
        // What GDI wrote is in the pixels before the next piece of a line.
        GdiFlush();
    }
    // Copies Part of the area to the screen.
    void CopyTo(HDC Screen, const TDeviceRect& Part) const
    {
        const TDeviceRect B = Intersect(Part, Bounds());
        if (!B.Empty())
            BitBlt(Screen, B.Left, B.Top, B.Right - B.Left, B.Bottom - B.Top, FDc, B.Left, B.Top, SRCCOPY);
    }

  private:
    HDC FDc;
};

} // namespace

Win32PaintBoxPort::Win32PaintBoxPort(TPaintBoxInput Input, Win32FormPort& Form) : FInput(Input), FForm(Form)
{
    if (CreateWindowExW(0, PaintBoxClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, Form.Handle,
                        nullptr, GetModuleHandleW(nullptr), this) == nullptr)
        ThrowLastError("cannot create the paint box's window");
}

void Win32PaintBoxPort::Raise()
{
    SetWindowPos(Handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

Win32PaintBoxPort::~Win32PaintBoxPort()
{
    UnhookAndDestroy(Handle);
    DropDib();
}

void Win32PaintBoxPort::DropDib()
{
    if (FMemory != nullptr) {
        SelectObject(FMemory, FBefore);
        DeleteDC(FMemory);
    }
    if (FDib != nullptr) DeleteObject(FDib);
    FMemory = nullptr;
    FDib = nullptr;
    FBits = nullptr;
    FDibWidth = FDibHeight = 0;
}

bool Win32PaintBoxPort::KeepDib(int Width, int Height)
{
    if (FDib != nullptr && Width <= FDibWidth && Height <= FDibHeight) return true;
    DropDib();
    // As large as the box is now, so that a resize seldom makes another.
    RECT Client{};
    GetClientRect(Handle, &Client);
    const int W = std::max<int>(Width, Client.right), H = std::max<int>(Height, Client.bottom);
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof Info.bmiHeader;
    Info.bmiHeader.biWidth = W;
    Info.bmiHeader.biHeight = -H; // rows from the top down
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;
    Info.bmiHeader.biCompression = BI_RGB;
    void* Bits = nullptr;
    FDib = CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    FMemory = FDib != nullptr ? CreateCompatibleDC(nullptr) : nullptr;
    if (FMemory == nullptr) {
        DropDib();
        return false;
    }
    FBefore = SelectObject(FMemory, FDib);
    SelectObject(FMemory, GetStockObject(DC_BRUSH));
    FBits = static_cast<std::uint32_t*>(Bits);
    FDibWidth = W;
    FDibHeight = H;
    return true;
}

LRESULT Win32PaintBoxPort::HandleMessage(UINT Message, WPARAM W, LPARAM L)
{
    switch (Message) {
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers every pixel
    case WM_PAINT: {
        PAINTSTRUCT Paint;
        HDC Screen = BeginPaint(Handle, &Paint);
        if (Paint.rcPaint.right > Paint.rcPaint.left && Paint.rcPaint.bottom > Paint.rcPaint.top &&
            KeepDib(Paint.rcPaint.right, Paint.rcPaint.bottom)) {
            DibSurface Surface(FMemory, FBits, FDibWidth, Paint.rcPaint);
            TPlain Plain;
            FInput.Report(TPaint{FForm.Scale(), Surface.Bounds(), Surface, &Plain});
            if (Plain.Is) {
                // The system fills the ground itself, around what was drawn,
                // and only that is copied: the fewer pixels the copy hands
                // over, the cheaper the paint.
                const int Saved = SaveDC(Screen);
                ExcludeClipRect(Screen, Plain.Drawn.Left, Plain.Drawn.Top, Plain.Drawn.Right, Plain.Drawn.Bottom);
                GdiFill(Screen, Paint.rcPaint).Fill(Surface.Bounds(), Plain.Ground);
                RestoreDC(Screen, Saved);
                Surface.CopyTo(Screen, Plain.Drawn);
            } else {
                Surface.CopyTo(Screen, Surface.Bounds());
            }
        } else {
            // No memory for the DIB now.
            GdiFill Fill(Screen, Paint.rcPaint);
            FInput.Report(TPaintWithoutSurface{Fill.Bounds(), Fill});
        }
        EndPaint(Handle, &Paint);
        return 0;
    }
    }
    return DefWindowProcW(Handle, Message, W, L);
}

void Win32PaintBoxPort::Repaint(const TRect& Area, const TScale&)
{
    // The form's one scale, which the layer drew at.
    const TDeviceRect D = FForm.DeviceBounds(Area);
    const RECT R{D.Left, D.Top, D.Right, D.Bottom};
    InvalidateRect(Handle, &R, FALSE);
}

void Win32PaintBoxPort::Describe(const std::string& Name, const std::string&)
{
    // The system's proxy names a window by its text; it has no place for a
    // description.
    SetWindowTextW(Handle, Widen(Name).c_str());
}

void Win32PaintBoxPort::Place(const TRect& Bounds)
{
    const TDeviceRect D = FForm.DeviceBounds(Bounds);
    SetWindowPos(Handle, nullptr, D.Left, D.Top, D.Right - D.Left, D.Bottom - D.Top, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace Ui
