#include "ui/canvas.h"

namespace Ui {

void TCanvas::FillRect(const TRect& Rect)
{
    if (Brush.Style == TBrushStyle::bsClear || Rect.Width <= 0 || Rect.Height <= 0) return;
    const TRect Changed = FRecord.Fill(Rect, Brush.Color, FTarget.Extent());
    if (Changed.Width > 0 && Changed.Height > 0) FTarget.Changed(Changed);
}

void TCanvas::MoveTo(int X, int Y)
{
    FPenPos = {X, Y};
}

void TCanvas::LineTo(int X, int Y)
{
    if (Pen.Style != TPenStyle::psClear) {
        const int Width = Pen.Width < 1 ? 1 : Pen.Width;
        const TRect Changed = FRecord.Line(FPenPos, {X, Y}, Pen.Color, Width, FTarget.Extent());
        if (Changed.Width > 0 && Changed.Height > 0) FTarget.Changed(Changed);
    }
    FPenPos = {X, Y};
}

} // namespace Ui
