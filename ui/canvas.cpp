#include "ui/canvas.h"

namespace Ui {

void TCanvas::FillRect(const TRect& Rect)
{
    if (Brush.Style != TBrushStyle::bsClear && Rect.Width > 0 && Rect.Height > 0) FillPixels(Rect, Brush.Color);
}

void TCanvas::MoveTo(int X, int Y)
{
    FPenPos = {X, Y};
}

void TCanvas::LineTo(int X, int Y)
{
    if (Pen.Style != TPenStyle::psClear) DrawLinePixels(FPenPos, {X, Y}, Pen.Color, Pen.Width < 1 ? 1 : Pen.Width);
    FPenPos = {X, Y};
}

} // namespace Ui
