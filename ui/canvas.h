// A canvas with a pen and a brush. It keeps what it was asked to draw as a
// record; the backend shows that record whenever the platform repaints.
#pragma once

#include "ui/record.h"
#include "ui/types.h"

namespace Ui {

enum class TPenStyle { psSolid, psClear };
enum class TBrushStyle { bsSolid, bsClear };

// A new canvas draws solid black lines one pixel wide, in copy mode.
struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::psSolid;
};

// A new canvas fills with solid white.
struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

class TCanvas {
  public:
    virtual ~TCanvas() = default;

    TPen Pen;
    TBrush Brush;

    // Fills Rect with the brush; nothing when the brush is clear.
    void FillRect(const TRect& Rect);
    // Sets the pen position; draws nothing.
    void MoveTo(int X, int Y);
    // Draws from the pen position to (X, Y) with the pen, nothing when the pen
    // is clear, and in either case moves the pen position there.
    void LineTo(int X, int Y);
    TPoint PenPos() const { return FPenPos; }

    // What has been drawn, for the backend's repaint.
    const TDrawRecord& Record() const { return FRecord; }
    // The drawing area now has this extent; everything is clipped to it.
    void Resized(TSize Extent);
    TSize Extent() const { return FExtent; }

  protected:
    // The part of the area, in logical pixels, that must be shown again.
    virtual void Invalidate(const TRect& Area) = 0;

  private:
    TDrawRecord FRecord;
    TSize FExtent;
    TPoint FPenPos;
};

} // namespace Ui
