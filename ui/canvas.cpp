#include "ui/canvas.h"

namespace Ui {

void TCanvas::FillRect(const TRect& Rect)
{
    // An empty fill still goes to the record: one that covers an empty box
    // starts it afresh, so that the box shows nothing of the picture before
    // when it grows back.
    if (Brush.Style == TBrushStyle::bsClear) return;
    const TScale Scale = ScaleNow();
    Report(FRecord.Fill(Rect, Brush.Color, FTarget.Extent(), Scale), Scale);
    if (FTarget.FInto != nullptr && FRecord.Ops().size() == 1) FTarget.FDrawnBy = &FRecord;
}

void TCanvas::MoveTo(int X, int Y)
{
    FPenPos = {X, Y};
}

void TCanvas::LineTo(int X, int Y)
{
    if (Pen.Style != TPenStyle::psClear) {
        const int Width = Pen.Width < 1 ? 1 : Pen.Width;
        const TScale Scale = ScaleNow();
        const TDeviceRect Changed = FRecord.Line(FPenPos, {X, Y}, Pen.Color, Width, FTarget.Extent(), Scale);
        if (!Joined()) Report(Changed, Scale);
    }
    FPenPos = {X, Y};
}

} // namespace Ui
