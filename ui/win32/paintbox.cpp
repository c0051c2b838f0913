#include <windows.h>

#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/raster.h"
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

PaintBoxWindow::~PaintBoxWindow()
{
    if (Handle != nullptr && IsWindow(Handle)) DestroyWindow(Handle);
}

LRESULT PaintBoxWindow::HandleMessage(UINT Message, WPARAM W, LPARAM L)
{
    switch (Message) {
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers every pixel
    case WM_PAINT: {
        PAINTSTRUCT Paint;
        HDC Screen = BeginPaint(Handle, &Paint);
        const TDrawRecord& Record = Canvas->Record();
        // The form's background wherever no erase has reached.
        if (!Record.Covers(Canvas->Extent())) FillRect(Screen, &Paint.rcPaint, FormBackground());
        {
            GdiSink Sink(Screen);
            Record.Replay(ScaleOf(WindowDpi(Handle)),
                          {Paint.rcPaint.left, Paint.rcPaint.top, Paint.rcPaint.right, Paint.rcPaint.bottom}, Sink);
        }
        EndPaint(Handle, &Paint);
        return 0;
    }
    }
    return DefWindowProcW(Handle, Message, W, L);
}

void PaintBoxCanvas::Invalidate(const TRect& Area)
{
    if (Handle == nullptr) return;
    const TDeviceRect D = ScaleOf(WindowDpi(Handle))
                              .Block(Area.Left, Area.Top, 1LL * Area.Left + Area.Width, 1LL * Area.Top + Area.Height);
    const RECT R{D.Left, D.Top, D.Right, D.Bottom};
    InvalidateRect(Handle, &R, FALSE);
}

TPaintBox::TPaintBox(TForm& Owner) : TControl(Owner), FImpl(std::make_unique<Impl>())
{
    if (CreateWindowExW(0, PaintBoxClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                        Owner.Native().Handle, nullptr, ProgramInstance(), &FImpl->Box) == nullptr)
        ThrowLastError("cannot create the paint box's window");
    FImpl->Canvas.Handle = FImpl->Box.Handle;
    // A drawing area lies below the form's windowed controls.
    SetWindowPos(FImpl->Box.Handle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

TPaintBox::~TPaintBox()
{
    FImpl->Canvas.Handle = nullptr;
}

TCanvas& TPaintBox::Canvas()
{
    return FImpl->Canvas;
}

void TPaintBox::Describe(const std::string& Name, const std::string&)
{
    // The system's proxy names a window by its text; it has no place for a
    // description.
    SetWindowTextW(FImpl->Box.Handle, Widen(Name).c_str());
}

void TPaintBox::Place(const TRect& Bounds)
{
    FImpl->Canvas.Resized({Bounds.Width, Bounds.Height});
    const TDeviceRect D = DeviceBounds(Owner().Native(), Bounds);
    SetWindowPos(FImpl->Box.Handle, nullptr, D.Left, D.Top, D.Right - D.Left, D.Bottom - D.Top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace Ui
