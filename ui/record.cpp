#include "ui/record.h"

#include <algorithm>

namespace Ui {

namespace {

using I64 = std::int64_t;

bool IsEmpty(TSize S)
{
    return S.Width <= 0 || S.Height <= 0;
}

} // namespace

TRect TDrawRecord::Fill(const TRect& Rect, TColor Color, TSize Area)
{
    const I64 Right = I64{Rect.Left} + Rect.Width, Bottom = I64{Rect.Top} + Rect.Height;
    if (Rect.Left <= 0 && Rect.Top <= 0 && Right >= Area.Width && Bottom >= Area.Height) {
        // Nothing drawn before can show any more.
        FOps.clear();
        std::vector<std::uint32_t>().swap(FFlat);
        FFlatSize = {};
        TDrawOp Op;
        Op.Rect = {0, 0, std::max(Area.Width, 0), std::max(Area.Height, 0)};
        Op.Color = Color;
        Op.Clip = Op.Rect.Width > 0 && Op.Rect.Height > 0 ? Area : TSize{};
        FOps.push_back(Op);
        return Op.Rect;
    }
    const I64 Left = std::max(Rect.Left, 0), Top = std::max(Rect.Top, 0);
    const I64 R = std::min<I64>(Right, Area.Width), B = std::min<I64>(Bottom, Area.Height);
    if (Left >= R || Top >= B) return {};
    TDrawOp Op;
    Op.Rect = {static_cast<int>(Left), static_cast<int>(Top), static_cast<int>(R - Left), static_cast<int>(B - Top)};
    Op.Color = Color;
    Op.Clip = Area;
    Append(Op);
    return Op.Rect;
}

TRect TDrawRecord::Line(TPoint From, TPoint To, TColor Color, int Width, TSize Area)
{
    const TRect Touched = TouchedArea(From, To, Width, Area);
    if (Touched.Width <= 0 || Touched.Height <= 0) return {};
    TDrawOp Op;
    Op.Kind = TDrawOp::TKind::Line;
    Op.From = From;
    Op.To = To;
    Op.Color = Color;
    Op.Width = Width;
    Op.Clip = Area;
    Append(Op);
    return Touched;
}

bool TDrawRecord::Covers(TSize Area) const
{
    if (FOps.empty() || IsEmpty(Area)) return false;
    const TDrawOp& First = FOps.front();
    return First.Kind == TDrawOp::TKind::Fill && First.Rect.Left <= 0 && First.Rect.Top <= 0 &&
           First.Rect.Width >= Area.Width && First.Rect.Height >= Area.Height && First.Clip.Width >= Area.Width &&
           First.Clip.Height >= Area.Height;
}

void TDrawRecord::Append(const TDrawOp& Op)
{
    if (FOps.size() >= Cap) Flatten();
    FOps.push_back(Op);
}

void TDrawRecord::Flatten()
{
    TSize Size = FFlatSize;
    for (const TDrawOp& Op : FOps)
        Size = {std::max(Size.Width, Op.Clip.Width), std::max(Size.Height, Op.Clip.Height)};
    std::vector<std::uint32_t> Pixels(static_cast<std::size_t>(Size.Width) * Size.Height, Transparent);
    for (int Y = 0; Y < FFlatSize.Height; ++Y)
        std::copy_n(FFlat.begin() + static_cast<std::ptrdiff_t>(Y) * FFlatSize.Width, FFlatSize.Width,
                    Pixels.begin() + static_cast<std::ptrdiff_t>(Y) * Size.Width);
    FFlat.swap(Pixels);
    FFlatSize = Size;
    // The kept image is in logical pixels: on a screen of another scale its
    // pixels become blocks, the one place where the line rule gives way.
    // Red first: a kept pixel is then its colour with an opaque top byte.
    TDeviceSurface Image(FFlat.data(), Size.Width, {0, 0, Size.Width, Size.Height}, TPixelOrder::Rgba);
    for (const TDrawOp& Op : FOps)
        ReplayOp(Op, TScale(1.0), {0, 0, Size.Width, Size.Height}, Image);
    FOps.clear();
}

void TDrawRecord::Replay(const TScale& Scale, const TDeviceRect& Asked, TSize Extent, TDeviceSurface& Surface) const
{
    const TDeviceRect Area =
        Intersect(Intersect(Asked, Surface.Bounds()), Scale.Block(0, 0, Extent.Width, Extent.Height));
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
                while (End <= X1 && FlatPixel(static_cast<int>(End), static_cast<int>(Y)) == Color)
                    ++End;
                if (Color != Transparent)
                    Surface.Put(Intersect(Scale.Block(X, Y, End, Y + 1), Area), Surface.WordOf(Color & 0xFFFFFFu));
                X = End;
            }
    }
    for (const TDrawOp& Op : FOps)
        ReplayOp(Op, Scale, Area, Surface);
}

bool TDrawRecord::ReplayOver(const TDrawRecord& Shown, const TScale& Scale, const TDeviceRect& Asked, TSize Extent,
                             TDeviceSurface& Surface, TDeviceRect& Changed) const
{
    if (!IsEmpty(FFlatSize) || !IsEmpty(Shown.FFlatSize) || !Covers(Extent) || Shown.FOps.empty() ||
        !(Shown.FOps.front() == FOps.front()))
        return false;
    const TDeviceRect Whole = Intersect(Surface.Bounds(), Scale.Block(0, 0, Extent.Width, Extent.Height));
    const TDeviceRect Area = Intersect(Asked, Whole);
    Changed = {};
    // Where Shown is where this record began, only what came after is drawn;
    // else what Shown drew on the fill under both goes back to the fill's
    // colour, pixel for pixel, and this record's own is drawn again.
    const bool Began =
        Shown.FOps.size() <= FOps.size() && std::equal(Shown.FOps.begin(), Shown.FOps.end(), FOps.begin());
    const auto From = Began ? FOps.begin() + static_cast<std::ptrdiff_t>(Shown.FOps.size()) : FOps.begin() + 1;
    TDrawOp Erase;
    for (auto Op = Shown.FOps.begin() + 1; !Began && Op != Shown.FOps.end(); ++Op) {
        Erase = *Op;
        Erase.Color = FOps.front().Color;
        if (!Area.Empty()) ReplayOp(Erase, Scale, Area, Surface);
        Changed = Unite(Changed, Reach(*Op, Scale, Whole));
    }
    for (auto Op = From; Op != FOps.end(); ++Op) {
        if (!Area.Empty()) ReplayOp(*Op, Scale, Area, Surface);
        Changed = Unite(Changed, Reach(*Op, Scale, Whole));
    }
    return true;
}

bool TDrawRecord::Plain(const TScale& Scale, TSize Extent, const TDeviceRect& Bounds, TColor& Ground,
                        TDeviceRect& Drawn) const
{
    const TDeviceRect Whole = Scale.Block(0, 0, Extent.Width, Extent.Height);
    if (!IsEmpty(FFlatSize) || !Covers(Extent) || Intersect(Bounds, Whole) != Bounds) return false;
    Ground = FOps.front().Color;
    Drawn = {};
    for (auto Op = FOps.begin() + 1; Op != FOps.end(); ++Op)
        Drawn = Unite(Drawn, Reach(*Op, Scale, Bounds));
    return true;
}

TDeviceRect TDrawRecord::Reach(const TDrawOp& Op, const TScale& Scale, const TDeviceRect& Area)
{
    const TRect R = Op.Kind == TDrawOp::TKind::Line ? TouchedArea(Op.From, Op.To, Op.Width, Op.Clip) : Op.Rect;
    if (R.Width <= 0 || R.Height <= 0) return {};
    return Intersect(Intersect(Scale.Block(R.Left, R.Top, I64{R.Left} + R.Width, I64{R.Top} + R.Height),
                               Scale.Block(0, 0, Op.Clip.Width, Op.Clip.Height)),
                     Area);
}

void TDrawRecord::ReplayOp(const TDrawOp& Op, const TScale& Scale, const TDeviceRect& Area, TDeviceSurface& Surface)
{
    const TDeviceRect Clip = Intersect(Scale.Block(0, 0, Op.Clip.Width, Op.Clip.Height), Area);
    if (Clip.Empty()) return;
    if (Op.Kind == TDrawOp::TKind::Line) {
        RasterLine(Op.From, Op.To, Op.Width, Op.Color, Scale, Clip, Surface);
        return;
    }
    const TDeviceRect R = Intersect(
        Scale.Block(Op.Rect.Left, Op.Rect.Top, I64{Op.Rect.Left} + Op.Rect.Width, I64{Op.Rect.Top} + Op.Rect.Height),
        Clip);
    if (!R.Empty()) Surface.Fill(R, Op.Color);
}

} // namespace Ui
