// From logical pixels to device pixels: where a logical pixel lands on a
// screen of any scale, and which device pixels a line covers there. Written
// once for every backend, which only hands over the pixels to write.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "ui/types.h"

namespace Ui {

// A rectangle of device pixels, right and bottom exclusive.
struct TDeviceRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Empty() const { return Right <= Left || Bottom <= Top; }
    friend bool operator==(const TDeviceRect&, const TDeviceRect&) = default;
};

inline TDeviceRect Intersect(const TDeviceRect& A, const TDeviceRect& B)
{
    return {A.Left > B.Left ? A.Left : B.Left, A.Top > B.Top ? A.Top : B.Top, A.Right < B.Right ? A.Right : B.Right,
            A.Bottom < B.Bottom ? A.Bottom : B.Bottom};
}

// The smallest rectangle that holds both; an empty one adds nothing.
inline TDeviceRect Unite(const TDeviceRect& A, const TDeviceRect& B)
{
    if (A.Empty()) return B;
    if (B.Empty()) return A;
    return {A.Left < B.Left ? A.Left : B.Left, A.Top < B.Top ? A.Top : B.Top, A.Right > B.Right ? A.Right : B.Right,
            A.Bottom > B.Bottom ? A.Bottom : B.Bottom};
}

// Device pixels per logical pixel, and the one rounding used everywhere:
// logical pixel x covers the device pixels [Edge(x), Edge(x + 1)).
class TScale {
  public:
    explicit TScale(double Ratio) : FRatio(Ratio > 0 ? Ratio : 1.0) {}
    double Ratio() const { return FRatio; }
    // Nearest device edge to the logical edge X, halves upward.
    std::int64_t Edge(std::int64_t X) const
    {
        return FRatio == 1.0 ? X : static_cast<std::int64_t>(std::floor(static_cast<double>(X) * FRatio + 0.5));
    }
    // The logical pixel whose device block holds device pixel D.
    std::int64_t LogicalAt(std::int64_t D) const;
    // The fewest logical pixels whose device blocks reach across Device
    // device pixels: the logical size of a window that the platform made
    // Device pixels wide, so that what fills it reaches its last pixel.
    std::int64_t Cover(std::int64_t Device) const { return Device <= 0 ? 0 : LogicalAt(Device - 1) + 1; }
    // Device pixels across a pen Width logical pixels wide: never less than one.
    int PenRun(int Width) const;
    // The device pixels a logical rectangle covers, clamped to int.
    TDeviceRect Block(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom) const
    {
        return {EdgeInt(Left), EdgeInt(Top), EdgeInt(Right), EdgeInt(Bottom)};
    }

  private:
    int EdgeInt(std::int64_t X) const
    {
        const std::int64_t E = Edge(X);
        return E < std::numeric_limits<int>::min()   ? std::numeric_limits<int>::min()
               : E > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                     : static_cast<int>(E);
    }
    double FRatio;
};

// The order of a pixel's bytes in memory: blue first (0xFFRRGGBB, Qt's
// RGB32 image and a 32-bit DIB), or red first (0xFFBBGGRR, a canvas's
// ImageData).
enum class TPixelOrder { Bgra, Rgba };

// 32-bit device pixels that a replay writes straight into. Bits is the
// pixel at the top-left corner of Bounds, in device pixels of the box, and
// rows lie Stride pixels apart; nothing outside Bounds is written.
class TDeviceSurface {
  public:
    TDeviceSurface(std::uint32_t* Bits, std::ptrdiff_t Stride, const TDeviceRect& Bounds,
                   TPixelOrder Order = TPixelOrder::Bgra)
        : FBits(Bits), FStride(Stride), FBounds(Bounds), FOrder(Order)
    {
    }
    virtual ~TDeviceSurface() = default;
    TDeviceSurface(const TDeviceSurface&) = delete;
    TDeviceSurface& operator=(const TDeviceSurface&) = delete;

    // The opaque pixel of Color, blue first.
    static constexpr std::uint32_t Word(TColor Color)
    {
        return 0xFF000000u | (std::uint32_t{RedOf(Color)} << 16) | (std::uint32_t{GreenOf(Color)} << 8) | BlueOf(Color);
    }
    // The opaque pixel of Color in this surface's order.
    std::uint32_t WordOf(TColor Color) const
    {
        return FOrder == TPixelOrder::Bgra ? Word(Color) : 0xFF000000u | (Color & 0xFFFFFFu);
    }
    const TDeviceRect& Bounds() const { return FBounds; }
    std::ptrdiff_t Stride() const { return FStride; }
    std::uint32_t* At(int X, int Y) const
    {
        return FBits + static_cast<std::ptrdiff_t>(Y - FBounds.Top) * FStride + (X - FBounds.Left);
    }
    // Writes Word into Rect, which lies within Bounds: for the small pieces
    // of a line.
    void Put(const TDeviceRect& Rect, std::uint32_t Word) const
    {
        for (int Y = Rect.Top; Y < Rect.Bottom; ++Y) {
            std::uint32_t* Row = At(Rect.Left, Y);
            for (int X = Rect.Left; X < Rect.Right; ++X)
                *Row++ = Word;
        }
    }
    // Fills Rect, which lies within Bounds: for large areas. A backend whose
    // toolkit fills faster than this plain loop gives its own.
    virtual void Fill(const TDeviceRect& Rect, TColor Color) { Put(Rect, WordOf(Color)); }

  protected:
    void Retarget(std::uint32_t* Bits, std::ptrdiff_t Stride, const TDeviceRect& Bounds)
    {
        FBits = Bits;
        FStride = Stride;
        FBounds = Bounds;
    }

  private:
    std::uint32_t* FBits;
    std::ptrdiff_t FStride;
    TDeviceRect FBounds;
    TPixelOrder FOrder;
};

// A straight line from From to To, both ends drawn, Width logical pixels
// wide, written into Surface clipped to Clip, which lies within its Bounds. At every step along its major
// axis it covers exactly Scale.PenRun(Width) device pixels across, centred
// on the device block of the logical pixel it passes; at a ratio of 1 those
// are the pixels of the classic integer line walk. Ends may lie anywhere in
// 32 bits: only the steps inside Clip are visited.
void RasterLine(TPoint From, TPoint To, int Width, TColor Color, const TScale& Scale, const TDeviceRect& Clip,
                const TDeviceSurface& Surface);

// The part of a Box-sized area, in logical pixels, that a line of pen width
// Width from From to To may touch. Computed wide: the ends may lie anywhere
// in 32 bits. Inline: the record asks it of every line it keeps.
inline TRect TouchedArea(TPoint From, TPoint To, int Width, TSize Box)
{
    const auto Side = [Width](int A, int B, int Extent, bool Low) {
        // Width logical pixels either side of the pixels passed: a pen's run
        // of device pixels, centred on its logical pixel's block, can reach
        // into the next logical pixel's block at a fractional ratio.
        const std::int64_t Edge = Low ? std::min<std::int64_t>(A, B) - Width : std::max<std::int64_t>(A, B) + 1 + Width;
        return static_cast<int>(std::clamp<std::int64_t>(Edge, 0, Extent));
    };
    const int Left = Side(From.X, To.X, Box.Width, true), Right = Side(From.X, To.X, Box.Width, false);
    const int Top = Side(From.Y, To.Y, Box.Height, true), Bottom = Side(From.Y, To.Y, Box.Height, false);
    return {Left, Top, Right - Left, Bottom - Top};
}

// The device pixels within the device block of a Box-sized area that such a
// line may write at Scale: the block of its touched area, and below a ratio
// of 1 the pen's run and one pixel more beyond it, which a run centred on a
// logical pixel whose block is empty can reach.
inline TDeviceRect DeviceReach(TPoint From, TPoint To, int Width, TSize Box, const TScale& Scale)
{
    const TRect T = TouchedArea(From, To, Width, Box);
    if (T.Width <= 0 || T.Height <= 0) return {};
    const TDeviceRect B = Scale.Block(T.Left, T.Top, std::int64_t{T.Left} + T.Width, std::int64_t{T.Top} + T.Height);
    const std::int64_t Grow = Scale.Ratio() < 1.0 ? Scale.PenRun(Width) + 1 : 0;
    const auto Clamp = [](std::int64_t V) {
        return static_cast<int>(
            std::clamp<std::int64_t>(V, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    const TDeviceRect Grown{Clamp(B.Left - Grow), Clamp(B.Top - Grow), Clamp(B.Right + Grow), Clamp(B.Bottom + Grow)};
    return Intersect(Grown, Scale.Block(0, 0, Box.Width, Box.Height));
}

} // namespace Ui
