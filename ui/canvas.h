// A canvas with a pen and a brush. The backend supplies the pixels; the pen
// position and the meaning of a clear pen or brush live here.
#pragma once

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

  protected:
    virtual void FillPixels(const TRect& Rect, TColor Color) = 0;
    virtual void DrawLinePixels(TPoint From, TPoint To, TColor Color, int Width) = 0;

  private:
    TPoint FPenPos;
};

} // namespace Ui
