#include "ui/canvas.h"

#include <algorithm>
#include <utility>

namespace Ui {

void TCanvas::FillRect(const TRect& Rect)
{
    if (Brush.Style == TBrushStyle::bsClear || Rect.Width <= 0 || Rect.Height <= 0) return;
    FRecord.Fill(Rect, Brush.Color, FExtent);
    // Within the area, computed wide: the rectangle may reach past 32 bits.
    const auto Span = [](int Start, int Length, int Extent) {
        const long long Lo = std::clamp<long long>(Start, 0, Extent);
        return std::pair<int, int>(static_cast<int>(Lo),
                                   static_cast<int>(std::clamp<long long>(1LL * Start + Length, Lo, Extent) - Lo));
    };
    const auto [Left, Width] = Span(Rect.Left, Rect.Width, FExtent.Width);
    const auto [Top, Height] = Span(Rect.Top, Rect.Height, FExtent.Height);
    if (Width > 0 && Height > 0) Invalidate({Left, Top, Width, Height});
}

void TCanvas::MoveTo(int X, int Y)
{
    FPenPos = {X, Y};
}

void TCanvas::LineTo(int X, int Y)
{
    if (Pen.Style != TPenStyle::psClear) {
        const int Width = Pen.Width < 1 ? 1 : Pen.Width;
        FRecord.Line(FPenPos, {X, Y}, Pen.Color, Width, FExtent);
        const TRect Touched = TouchedArea(FPenPos, {X, Y}, Width, FExtent);
        if (Touched.Width > 0 && Touched.Height > 0) Invalidate(Touched);
    }
    FPenPos = {X, Y};
}

void TCanvas::Resized(TSize Extent)
{
    FExtent = Extent;
    FRecord.Resized(Extent);
}

} // namespace Ui
