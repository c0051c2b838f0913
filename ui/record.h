// What a canvas was asked to draw since it was last erased as a whole: a
// short list of fills and lines in logical pixels, each with the extent of
// the drawing area at the moment it was drawn as its clip. Every repaint
// replays it, at whatever scale the screen has then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/raster.h"
#include "ui/types.h"

namespace Ui {

struct TDrawOp {
    enum class TKind { Fill, Line };
    TKind Kind = TKind::Fill;
    TRect Rect;      // a fill's rectangle, already within its clip
    TPoint From, To; // a line's ends
    TColor Color = clBlack;
    int Width = 1; // a line's pen width
    TSize Clip;    // the area's extent when it was drawn
    friend bool operator==(const TDrawOp&, const TDrawOp&) = default;
};

class TDrawRecord {
  public:
    // How many operations are kept before they are flattened into the kept
    // image: a program that draws for ever without erasing stays bounded.
    static constexpr std::size_t Cap = 1024;

    // A solid fill in an area of extent Area. One that covers the whole
    // area starts the record afresh. Each gives the part of the area it may
    // have changed, empty where it draws nothing there.
    TRect Fill(const TRect& Rect, TColor Color, TSize Area);
    TRect Line(TPoint From, TPoint To, TColor Color, int Width, TSize Area);
    // Whether the record paints every pixel of an area of extent Area.
    bool Covers(TSize Area) const;
    const std::vector<TDrawOp>& Ops() const { return FOps; }
    // The flattened part, drawn before the operations: logical pixels, row
    // by row, each its colour with an opaque top byte, Transparent where
    // nothing was drawn.
    static constexpr std::uint32_t Transparent = 0;
    TSize FlatSize() const { return FFlatSize; }
    std::uint32_t FlatPixel(int X, int Y) const { return FFlat[static_cast<std::size_t>(Y) * FFlatSize.Width + X]; }

    // Draws the record into Surface at Scale, clipped to Area (device pixels)
    // and to the area's present Extent as well as to each operation's own
    // clip: shrinking hides, growing back shows again, but never more than
    // the area held when it was drawn.
    void Replay(const TScale& Scale, const TDeviceRect& Area, TSize Extent, TDeviceSurface& Surface) const;

  private:
    // The operations alone, clipped to Area and each to its own clip.
    void ReplayOps(const TScale& Scale, const TDeviceRect& Area, TDeviceSurface& Surface) const;
    // A new operation at the end, flattening the others first at the cap.
    TDrawOp& Append()
    {
        if (FOps.size() >= Cap) Flatten();
        return FOps.emplace_back();
    }
    void Flatten();

    std::vector<TDrawOp> FOps;
    std::vector<std::uint32_t> FFlat;
    TSize FFlatSize;
};

} // namespace Ui
