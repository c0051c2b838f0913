#include <windows.h>

#include "ui/win32/native.h"
#include "ui/win32/text.h"

namespace Ui {

namespace {

// Solid rectangles through the DC's own brush: one colour change a colour,
// no brush made per rectangle.
class GdiSink : public TDeviceSink {
  public:
    explicit GdiSink(HDC Dc) : FDc(Dc), FBefore(SelectObject(Dc, GetStockObject(DC_BRUSH))) {}
    ~GdiSink() override { SelectObject(FDc, FBefore); }
    GdiSink(const GdiSink&) = delete;
    GdiSink& operator=(const GdiSink&) = delete;

    void Fill(const TDeviceRect& Rect, TColor Color) override
    {
        if (!FHasColor || Color != FColor) {
            SetDCBrushColor(FDc, Color);
            FColor = Color;
            FHasColor = true;
        }
        PatBlt(FDc, Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top, PATCOPY);
    }

  private:
    HDC FDc;
    HGDIOBJ FBefore;
    TColor FColor = 0;
    bool FHasColor = false;
};

} // namespace

Win32PaintBoxPort::Win32PaintBoxPort(TPaintBox& Box, Win32FormPort& Form) : FBox(Box), FForm(Form)
{
    if (CreateWindowExW(0, PaintBoxClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, Form.Handle,
                        nullptr, GetModuleHandleW(nullptr), this) == nullptr)
        ThrowLastError("cannot create the paint box's window");
    // A drawing area lies below the form's other controls.
    SetWindowPos(Handle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

Win32PaintBoxPort::~Win32PaintBoxPort()
{
    if (Handle != nullptr && IsWindow(Handle)) DestroyWindow(Handle);
}

LRESULT Win32PaintBoxPort::HandleMessage(UINT Message, WPARAM W, LPARAM L)
{
    switch (Message) {
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers every pixel
    case WM_PAINT: {
        PAINTSTRUCT Paint;
        HDC Screen = BeginPaint(Handle, &Paint);
        {
            GdiSink Sink(Screen);
            // Where nothing has been drawn, the form's own background.
            FBox.Paint(FForm.Scale(),
                       {Paint.rcPaint.left, Paint.rcPaint.top, Paint.rcPaint.right, Paint.rcPaint.bottom}, Sink,
                       GetSysColor(COLOR_BTNFACE));
        }
        EndPaint(Handle, &Paint);
        return 0;
    }
    }
    return DefWindowProcW(Handle, Message, W, L);
}

void Win32PaintBoxPort::Repaint(const TRect& Area)
{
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
