// From logical pixels to device pixels: where a logical pixel lands on a
// screen of any scale, and which device pixels a line covers there. Written
// once for every backend, which only hands over the pixels to write.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
    // Of a rectangle that is not empty: then each side's test is one
    // comparison of the distance from its start, unsigned.
    bool Holds(TPoint P) const
    {
        return static_cast<unsigned>(P.X) - static_cast<unsigned>(Left) <
                   static_cast<unsigned>(Right) - static_cast<unsigned>(Left) &&
               static_cast<unsigned>(P.Y) - static_cast<unsigned>(Top) <
                   static_cast<unsigned>(Bottom) - static_cast<unsigned>(Top);
    }
    friend bool operator==(const TDeviceRect&, const TDeviceRect&) = default;
};

inline TDeviceRect Intersect(const TDeviceRect& A, const TDeviceRect& B)
{
    return {A.Left > B.Left ? A.Left : B.Left, A.Top > B.Top ? A.Top : B.Top, A.Right < B.Right ? A.Right : B.Right,
            A.Bottom < B.Bottom ? A.Bottom : B.Bottom};
}

// Widens Into to the smallest rectangle that holds Add as well; an empty
// one adds nothing. In place and field by field, as it runs for every line.
inline void Include(TDeviceRect& Into, const TDeviceRect& Add)
{
    if (Add.Empty()) return;
    if (Into.Empty()) {
        Into = Add;
        return;
    }
    if (Add.Left < Into.Left) Into.Left = Add.Left;
    if (Add.Top < Into.Top) Into.Top = Add.Top;
    if (Add.Right > Into.Right) Into.Right = Add.Right;
    if (Add.Bottom > Into.Bottom) Into.Bottom = Add.Bottom;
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
    // The first device pixel of a run of Run pixels centred on the device
    // block of logical pixel X; on an empty block, the pixel that follows it.
    std::int64_t RunStart(std::int64_t X, int Run) const
    {
        const std::int64_t Twice = Edge(X) + Edge(X + 1) - Run + 1;
        return Twice >= 0 ? Twice / 2 : -((-Twice + 1) / 2);
    }
    // The fewest logical pixels whose device blocks hold Device: what a
    // platform that takes logical pixels is asked to repaint for it.
    TRect LogicalCover(const TDeviceRect& Device) const
    {
        if (Device.Empty()) return {};
        const auto Clamp = [](std::int64_t V) {
            return static_cast<int>(
                std::clamp<std::int64_t>(V, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        };
        const std::int64_t Left = Clamp(LogicalAt(Device.Left)), Top = Clamp(LogicalAt(Device.Top));
        const std::int64_t Right = LogicalAt(std::int64_t{Device.Right} - 1) + 1;
        const std::int64_t Bottom = LogicalAt(std::int64_t{Device.Bottom} - 1) + 1;
        return {static_cast<int>(Left), static_cast<int>(Top), Clamp(Right - Left), Clamp(Bottom - Top)};
    }
    // The device pixels a logical rectangle covers, clamped to int.
    TDeviceRect Block(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom) const
    {
        return {EdgeInt(Left), EdgeInt(Top), EdgeInt(Right), EdgeInt(Bottom)};
    }
    TDeviceRect Block(const TRect& Rect) const
    {
        return Block(Rect.Left, Rect.Top, std::int64_t{Rect.Left} + Rect.Width, std::int64_t{Rect.Top} + Rect.Height);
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

// A surface that can only fill, in device pixels of the box: the platform's
// own fill, where it has no pixels to hand over. A replay, which writes
// pixels, cannot be handed one.
class TFillSurface {
  public:
    explicit TFillSurface(const TDeviceRect& Bounds) : FBounds(Bounds) {}
    virtual ~TFillSurface() = default;
    TFillSurface(const TFillSurface&) = delete;
    TFillSurface& operator=(const TFillSurface&) = delete;

    const TDeviceRect& Bounds() const { return FBounds; }
    // Fills Rect, which lies within Bounds.
    virtual void Fill(const TDeviceRect& Rect, TColor Color) = 0;

  protected:
    void Rebound(const TDeviceRect& Bounds) { FBounds = Bounds; }

  private:
    TDeviceRect FBounds;
};

// 32-bit device pixels that a replay writes straight into. Bits is the
// pixel at the top-left corner of Bounds, in device pixels of the box, and
// rows lie Stride pixels apart; nothing outside Bounds is written.
class TDeviceSurface : public TFillSurface {
  public:
    TDeviceSurface(std::uint32_t* Bits, std::ptrdiff_t Stride, const TDeviceRect& Bounds,
                   TPixelOrder Order = TPixelOrder::Bgra)
        : TFillSurface(Bounds), FBits(Bits), FStride(Stride), FOrder(Order)
    {
    }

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
    std::ptrdiff_t Stride() const { return FStride; }
    std::uint32_t* At(int X, int Y) const
    {
        return FBits + static_cast<std::ptrdiff_t>(Y - Bounds().Top) * FStride + (X - Bounds().Left);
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
    // Fills Rect, which lies within Bounds: for large areas. A word of four
    // like bytes, as white's is, fills each row as bytes, which every
    // compiler hands to its fastest fill; any other takes the plain loop. A
    // backend whose toolkit fills faster gives its own.
    void Fill(const TDeviceRect& Rect, TColor Color) override
    {
        const std::uint32_t Word = WordOf(Color);
        if ((Word & 0xFFu) * 0x01010101u != Word) {
            Put(Rect, Word);
            return;
        }
        const std::size_t Bytes = static_cast<std::size_t>(Rect.Right - Rect.Left) * sizeof Word;
        for (int Y = Rect.Top; Y < Rect.Bottom; ++Y)
            std::memset(At(Rect.Left, Y), static_cast<int>(Word & 0xFFu), Bytes);
    }

  protected:
    void Retarget(std::uint32_t* Bits, std::ptrdiff_t Stride, const TDeviceRect& Bounds)
    {
        FBits = Bits;
        FStride = Stride;
        Rebound(Bounds);
    }

  private:
    std::uint32_t* FBits;
    std::ptrdiff_t FStride;
    TPixelOrder FOrder;
};

// The drawing's own case of RasterLine: a line one pixel wide at a ratio of
// 1 whose ends both lie in the clip, walked from end to end as Word. Apart,
// so that a replay of many such lines asks for it straight away.
void ThinLine(TPoint From, TPoint To, std::uint32_t Word, const TDeviceSurface& Surface);

// A straight line from From to To, both ends drawn, Width logical pixels
// wide, written into Surface clipped to Clip, which lies within its Bounds. At every step along its major
// axis it covers exactly Scale.PenRun(Width) device pixels across, centred
// on the device block of the logical pixel it passes; at a ratio of 1 those
// are the pixels of the classic integer line walk. Ends may lie anywhere in
// 32 bits: only the steps inside Clip are visited.
void RasterLine(TPoint From, TPoint To, int Width, TColor Color, const TScale& Scale, const TDeviceRect& Clip,
                const TDeviceSurface& Surface);

// The device pixels of a Box-sized area's block that RasterLine may write
// at Scale for a line from From to To, Width logical pixels wide: along its
// major axis the blocks of the logical pixels it passes, across it the pen's
// runs centred on the blocks of the first and last logical pixels it passes
// there. The one rule of a line's reach, at every ratio: what a line asks to
// have repainted and what a paint on kept pixels counts as written both come
// from it. Computed wide: the ends may lie anywhere in 32 bits.
TDeviceRect DeviceReach(TPoint From, TPoint To, int Width, TSize Box, const TScale& Scale);

// DeviceReach of a line one pixel wide at a ratio of 1, from the box of its
// ends: a run of one pixel on each pixel passed, so that box clamped to the
// area's.
inline TDeviceRect ThinReach(int MinX, int MinY, int MaxX, int MaxY, TSize Box)
{
    const auto Low = [](int Min, int Extent) { return Min < 0 ? 0 : Min < Extent ? Min : Extent; };
    const auto High = [](int Max, int Extent) { return Max < 0 ? 0 : Max < Extent ? Max + 1 : Extent; };
    const TDeviceRect R{Low(MinX, Box.Width), Low(MinY, Box.Height), High(MaxX, Box.Width), High(MaxY, Box.Height)};
    return R.Empty() ? TDeviceRect{} : R;
}

} // namespace Ui
