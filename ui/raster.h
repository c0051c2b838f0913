// From logical pixels to device pixels: where a logical pixel lands on a
// screen of any scale, and which device pixels a line covers there. Written
// once for every backend, which only fills the rectangles it is given.
#pragma once

#include <cmath>
#include <cstdint>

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
    TDeviceRect Block(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom) const;

  private:
    double FRatio;
};

// Receives the solid rectangles that make up a picture in device pixels.
class TDeviceSink {
  public:
    virtual ~TDeviceSink() = default;
    virtual void Fill(const TDeviceRect& Rect, TColor Color) = 0;
};

// A straight line from From to To, both ends drawn, Width logical pixels
// wide, as device rectangles clipped to Clip. At every step along its major
// axis it covers exactly Scale.PenRun(Width) device pixels across, centred
// on the device block of the logical pixel it passes; at a ratio of 1 those
// are the pixels of the classic integer line walk. Ends may lie anywhere in
// 32 bits: only the steps inside Clip are visited.
void RasterLine(TPoint From, TPoint To, int Width, TColor Color, const TScale& Scale, const TDeviceRect& Clip,
                TDeviceSink& Sink);

// The part of a Box-sized area, in logical pixels, that a line of pen width
// Width from From to To may touch. Computed wide: the ends may lie anywhere
// in 32 bits.
TRect TouchedArea(TPoint From, TPoint To, int Width, TSize Box);

} // namespace Ui
