// The logical rectangle the Qt port hands Qt for a repaint. Apart from the
// port, with no Qt in it, so that the layer's tests take the same one.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ui/types.h"

namespace Ui {

// Qt takes a widget's repaint in logical pixels and maps it to device pixels
// itself. At a whole ratio that is exact. At a fractional one each edge
// lands by Qt's own rounding, less than a device pixel from the exact
// product, and can fall up to that far inside the device block the layer
// covers (its edges are rounded to the nearest, within half a pixel). One
// logical pixel more on each side, or as many as make half a device pixel
// where a logical pixel is less, keeps the block within what Qt repaints.
inline TRect QtRepaintArea(const TRect& Area, double Ratio)
{
    if (Area.Width <= 0 || Area.Height <= 0 || !(Ratio > 0) || std::floor(Ratio) == Ratio) return Area;
    const std::int64_t Pad = static_cast<std::int64_t>(std::ceil(0.5 / Ratio));
    const auto Clamp = [](std::int64_t V) {
        return static_cast<int>(
            std::clamp<std::int64_t>(V, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    const std::int64_t Left = Clamp(std::int64_t{Area.Left} - Pad), Top = Clamp(std::int64_t{Area.Top} - Pad);
    const std::int64_t Right = std::int64_t{Area.Left} + Area.Width + Pad;
    const std::int64_t Bottom = std::int64_t{Area.Top} + Area.Height + Pad;
    return {static_cast<int>(Left), static_cast<int>(Top), Clamp(Right - Left), Clamp(Bottom - Top)};
}

} // namespace Ui
