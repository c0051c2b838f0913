#include "ui/record.h"

#include <algorithm>

namespace Ui {

namespace {

using I64 = std::int64_t;

bool IsEmpty(TSize S)
{
    return S.Width <= 0 || S.Height <= 0;
}

// Whether a line passes within its pen's width of an area of extent Area.
// Computed wide: the ends may lie anywhere in 32 bits.
bool Near(TPoint From, TPoint To, int Width, TSize Area)
{
    const auto Meets = [Width](I64 A, I64 B, int Extent) {
        return std::max(A, B) + 1 + Width > 0 && std::min(A, B) - Width < Extent;
    };
    return !IsEmpty(Area) && Meets(From.X, To.X, Area.Width) && Meets(From.Y, To.Y, Area.Height);
}

} // namespace

TDeviceRect TDrawRecord::Fill(const TRect& Rect, TColor Color, TSize Area, const TScale& Scale)
{
    const I64 Right = I64{Rect.Left} + Rect.Width, Bottom = I64{Rect.Top} + Rect.Height;
    if (Rect.Left <= 0 && Rect.Top <= 0 && Right >= Area.Width && Bottom >= Area.Height) {
        TDrawOp Op;
        Op.Rect = {0, 0, std::max(Area.Width, 0), std::max(Area.Height, 0)};
        Op.Color = Color;
        Op.Clip = Op.Rect.Width > 0 && Op.Rect.Height > 0 ? Area : TSize{};
        // Where the record this replaces began with this very fill, the
        // pixels of its picture differ from the fill's only where it drew on
        // the fill; anything else may have changed all of the area.
        TDeviceRect Changed;
        if (!Flattened() && !FOps.empty() && FOps.front() == Op) {
            Changed = Intersect(DrawnOnFirst(Scale), Op.Reach(Scale));
        } else {
            Changed = Op.Reach(Scale);
        }
        // Nothing drawn before can show any more.
        FOps.clear();
        std::vector<std::uint32_t>().swap(FFlat);
        FFlatSize = {};
        FOps.push_back(Op);
        FDrawn = {};
        FDrawnRatio = Scale.Ratio();
        return Changed;
    }
    const I64 Left = std::max(Rect.Left, 0), Top = std::max(Rect.Top, 0);
    const I64 R = std::min<I64>(Right, Area.Width), B = std::min<I64>(Bottom, Area.Height);
    if (Left >= R || Top >= B) return {};
    return Keep({TDrawOp::TKind::Fill,
                 {static_cast<int>(Left), static_cast<int>(Top), static_cast<int>(R - Left), static_cast<int>(B - Top)},
                 {},
                 {},
                 Color,
                 1,
                 Area},
                Area, Scale);
}

TDeviceRect TDrawRecord::Line(TPoint From, TPoint To, TColor Color, int Width, TSize Area, const TScale& Scale)
{
    if (Width != 1 || Scale.Ratio() != 1.0 || FOps.size() >= Cap) return AnyLine(From, To, Color, Width, Area, Scale);
    // The drawing's own case: the box of the ends tells both whether the line
    // is near and what it reaches.
    const int MinX = std::min(From.X, To.X), MaxX = std::max(From.X, To.X);
    const int MinY = std::min(From.Y, To.Y), MaxY = std::max(From.Y, To.Y);
    if (IsEmpty(Area) || MaxX < -1 || MinX > Area.Width || MaxY < -1 || MinY > Area.Height) return {};
    TDrawOp& Op = FOps.emplace_back();
    Op.Kind = TDrawOp::TKind::Line;
    Op.From = From;
    Op.To = To;
    Op.Color = Color;
    Op.Clip = Area;
    const TDeviceRect Reach = ThinReach(MinX, MinY, MaxX, MaxY, Area);
    Join(Reach, Scale);
    return Reach;
}

TDeviceRect TDrawRecord::AnyLine(TPoint From, TPoint To, TColor Color, int Width, TSize Area, const TScale& Scale)
{
    // A pen draws at least one pixel wide, and is kept so.
    Width = std::max(Width, 1);
    if (!Near(From, To, Width, Area)) return {};
    const TDrawOp Op{TDrawOp::TKind::Line, {}, From, To, Color, Width, Area};
    if (FOps.size() >= Cap) return KeepFlattened(Op, Area, Scale);
    FOps.push_back(Op);
    const TDeviceRect Reach = DeviceReach(From, To, Width, Area, Scale);
    Join(Reach, Scale);
    return Reach;
}

TDeviceRect TDrawRecord::Keep(const TDrawOp& Op, TSize Area, const TScale& Scale)
{
    if (FOps.size() >= Cap) return KeepFlattened(Op, Area, Scale);
    FOps.push_back(Op);
    const TDeviceRect Reach = Op.Reach(Scale);
    Join(Reach, Scale);
    return Reach;
}

TDeviceRect TDrawRecord::KeepFlattened(const TDrawOp& Op, TSize Area, const TScale& Scale)
{
    Flatten();
    FOps.push_back(Op);
    // The picture may have changed wherever the flattened operations
    // reached, off a ratio of 1; and what the operations after the first
    // reach is no longer kept.
    FDrawnRatio = 0;
    return Scale.Block(0, 0, Area.Width, Area.Height);
}

TDeviceRect TDrawOp::Reach(const TScale& Scale) const
{
    if (Kind == TKind::Line) return DeviceReach(From, To, Width, Clip, Scale);
    if (Rect.Width <= 0 || Rect.Height <= 0) return {};
    return Intersect(Scale.Block(Rect), Scale.Block(0, 0, Clip.Width, Clip.Height));
}

// Looks only at the first operation, so a record just flattened answers false even if its image
// has no gaps.
bool TDrawRecord::Covers(TSize Area) const
{
    if (FOps.empty() || IsEmpty(Area)) return false;
    const TDrawOp& First = FOps.front();
    return First.Kind == TDrawOp::TKind::Fill && First.Rect.Left <= 0 && First.Rect.Top <= 0 &&
           First.Rect.Width >= Area.Width && First.Rect.Height >= Area.Height && First.Clip.Width >= Area.Width &&
           First.Clip.Height >= Area.Height;
}

TDeviceRect TDrawRecord::DrawnOnFirst(const TScale& Scale) const
{
    if (FDrawnRatio == Scale.Ratio()) return FDrawn;
    TDeviceRect Drawn;
    for (std::size_t K = 1; K < FOps.size(); ++K)
        Include(Drawn, FOps[K].Reach(Scale));
    return Drawn;
}

void TDrawRecord::Flatten()
{
    // Each dimension grows on its own: extents of 100x20 and 40x80 give an image of 100x80.
    TSize Size = FFlatSize;
    for (const TDrawOp& Op : FOps)
        Size = {std::max(Size.Width, Op.Clip.Width), std::max(Size.Height, Op.Clip.Height)};
    std::vector<std::uint32_t> Pixels(static_cast<std::size_t>(Size.Width) * Size.Height, Transparent);
    for (int Y = 0; Y < FFlatSize.Height; ++Y)
        std::copy_n(FFlat.begin() + static_cast<std::ptrdiff_t>(Y) * FFlatSize.Width, FFlatSize.Width,
                    Pixels.begin() + static_cast<std::ptrdiff_t>(Y) * Size.Width);
    // The new buffer and its size are in place before Image takes the pointer; the old pixels go
    // when Pixels leaves scope.
    FFlat.swap(Pixels);
    FFlatSize = Size;
    // The kept image is in logical pixels: on a screen of another scale its
    // pixels become blocks, the one place where the line rule gives way.
    // Red first: a kept pixel is then its colour with an opaque top byte.
    TDeviceSurface Image(FFlat.data(), Size.Width, {0, 0, Size.Width, Size.Height}, TPixelOrder::Rgba);
    ReplayOps(FOps.data(), FOps.data() + FOps.size(), TScale(1.0), {0, 0, Size.Width, Size.Height}, Image);
    FOps.clear();
}

void TDrawRecord::Replay(const TScale& Scale, const TDeviceRect& Asked, TSize Extent, TDeviceSurface& Surface) const
{
    const TDeviceRect Area =
        Intersect(Intersect(Asked, Surface.Bounds()), Scale.Block(0, 0, Extent.Width, Extent.Height));
    // Past this point Bottom - 1 and Right - 1 are real device pixels of the area.
    if (Area.Empty()) return;
    if (!IsEmpty(FFlatSize)) {
        const I64 Y0 = std::max<I64>(Scale.LogicalAt(Area.Top), 0);
        const I64 Y1 = std::min<I64>(Scale.LogicalAt(Area.Bottom - 1), FFlatSize.Height - 1);
        const I64 X0 = std::max<I64>(Scale.LogicalAt(Area.Left), 0);
        const I64 X1 = std::min<I64>(Scale.LogicalAt(Area.Right - 1), FFlatSize.Width - 1);
        for (I64 Y = Y0; Y <= Y1; ++Y)
            for (I64 X = X0; X <= X1;) {
                const std::uint32_t Color = FlatPixel(static_cast<int>(X), static_cast<int>(Y));
                I64 End = X + 1;
                // Equal neighbours are written as one block: at a ratio of 1.5, logical pixels 2
                // to 4 become device columns 3 up to 8.
                while (End <= X1 && FlatPixel(static_cast<int>(End), static_cast<int>(Y)) == Color)
                    ++End;
                if (Color != Transparent)
                    Surface.Put(Intersect(Scale.Block(X, Y, End, Y + 1), Area), Surface.WordOf(Color & 0xFFFFFFu));
                X = End;
            }
    }
    ReplayOps(FOps.data(), FOps.data() + FOps.size(), Scale, Area, Surface);
}

void TDrawRecord::ReplayOps(const TDrawOp* First, const TDrawOp* Last, const TScale& Scale, const TDeviceRect& Area,
                            TDeviceSurface& Surface)
{
    // The operations drawn at one extent share their clip, which is worked
    // out once for each run of them.
    TSize ClipExtent;
    TDeviceRect Clip;
    bool Begun = false;
    // The drawing's own lines are walked here, with the word of their colour
    // worked out once for each run of one colour. Every kept line is at
    // least one pixel wide, so off a ratio of 1 none passes for thin.
    const int ThinWidth = Scale.Ratio() == 1.0 ? 1 : 0;
    TColor WordColor = clBlack;
    std::uint32_t Word = Surface.WordOf(WordColor);
    for (const TDrawOp* Each = First; Each != Last; ++Each) {
        const TDrawOp& Op = *Each;
        if (!Begun || !(Op.Clip == ClipExtent)) {
            Begun = true;
            ClipExtent = Op.Clip;
            Clip = Intersect(Scale.Block(0, 0, Op.Clip.Width, Op.Clip.Height), Area);
        }
        if (Clip.Empty()) continue;
        if (Op.Kind == TDrawOp::TKind::Line) {
            if (Op.Width <= ThinWidth && Clip.Holds(Op.From) && Clip.Holds(Op.To)) {
                if (Op.Color != WordColor) {
                    WordColor = Op.Color;
                    Word = Surface.WordOf(WordColor);
                }
                ThinLine(Op.From, Op.To, Word, Surface);
            } else {
                RasterLine(Op.From, Op.To, Op.Width, Op.Color, Scale, Clip, Surface);
            }
            continue;
        }
        const TDeviceRect R = Intersect(Scale.Block(Op.Rect), Clip);
        if (!R.Empty()) Surface.Fill(R, Op.Color);
    }
}

} // namespace Ui
