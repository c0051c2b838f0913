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
    // The device pixels that replaying it at Scale may write.
    TDeviceRect Reach(const TScale& Scale) const;
    friend bool operator==(const TDrawOp&, const TDrawOp&) = default;
};

class TDrawRecord {
  public:
    // How many operations are kept before they are flattened into the kept
    // image: a program that draws for ever without erasing stays bounded.
    static constexpr std::size_t Cap = 1024;

    // A solid fill in an area of extent Area. One that covers the whole
    // area starts the record afresh. A line's pen is at least one pixel
    // wide, a narrower one taken as one; a line that passes no nearer the
    // area than its pen's width is not kept. Each gives the device pixels of the
    // area that it may have changed at Scale: the reach of what it keeps,
    // and all of the area where the record was flattened to keep it. A
    // covering fill that replaces a record which began with the same fill
    // changes only what that record drew on it; any other covering fill
    // changes all of the area.
    TDeviceRect Fill(const TRect& Rect, TColor Color, TSize Area, const TScale& Scale);
    TDeviceRect Line(TPoint From, TPoint To, TColor Color, int Width, TSize Area, const TScale& Scale);
    // Whether the record paints every pixel of an area of extent Area.
    bool Covers(TSize Area) const;
    // The device pixels at Scale that the operations after the first may
    // write: where a record that covers its area differs from its first fill.
    TDeviceRect DrawnOnFirst(const TScale& Scale) const;
    // Whether that is kept as each operation comes, at Scale.
    bool KnowsDrawnAt(const TScale& Scale) const { return FDrawnRatio == Scale.Ratio(); }
    const std::vector<TDrawOp>& Ops() const { return FOps; }
    // The flattened part, drawn before the operations: logical pixels, row
    // by row, each its colour with an opaque top byte, Transparent where
    // nothing was drawn.
    static constexpr std::uint32_t Transparent = 0;
    TSize FlatSize() const { return FFlatSize; }
    bool Flattened() const { return FFlatSize.Width > 0 && FFlatSize.Height > 0; }
    std::uint32_t FlatPixel(int X, int Y) const { return FFlat[static_cast<std::size_t>(Y) * FFlatSize.Width + X]; }

    // Draws the record into Surface at Scale, clipped to Area (device pixels)
    // and to the area's present Extent as well as to each operation's own
    // clip: shrinking hides, growing back shows again, but never more than
    // the area held when it was drawn.
    void Replay(const TScale& Scale, const TDeviceRect& Area, TSize Extent, TDeviceSurface& Surface) const;

  private:
    // The operations from First up to Last, clipped to Area and each to its
    // own clip.
    static void ReplayOps(const TDrawOp* First, const TDrawOp* Last, const TScale& Scale, const TDeviceRect& Area,
                          TDeviceSurface& Surface);
    // Keeps Op, drawn in an area of extent Area, at the end, and gives what
    // it may have changed at Scale: its reach, which also joins what the
    // operations after the first reach.
    TDeviceRect Keep(const TDrawOp& Op, TSize Area, const TScale& Scale);
    // Any other line than one pixel wide at a ratio of 1, and every line at
    // the cap. Apart, so that the drawing's own lines take a short path.
    [[gnu::noinline]] TDeviceRect AnyLine(TPoint From, TPoint To, TColor Color, int Width, TSize Area,
                                          const TScale& Scale);
    // At the cap, the others are flattened first: then the picture may
    // change wherever they reached, off a ratio of 1. Apart, so that the
    // path of every other operation stays short.
    [[gnu::noinline]] TDeviceRect KeepFlattened(const TDrawOp& Op, TSize Area, const TScale& Scale);
    // Joins Reach, that of the operation just kept, to what the operations
    // after the first reach.
    void Join(const TDeviceRect& Reach, const TScale& Scale)
    {
        if (FDrawnRatio == Scale.Ratio()) {
            Include(FDrawn, Reach);
        } else if (FOps.size() == 1) {
            FDrawn = {};
            FDrawnRatio = Scale.Ratio();
        } else {
            FDrawnRatio = 0;
        }
    }
    void Flatten();

    std::vector<TDrawOp> FOps;
    // What the operations after the first reach at a ratio of FDrawnRatio,
    // joined as each is kept, so that an erase which starts the same picture
    // again need not work it out again; 0 where it is not known, as in an
    // empty record. A ratio is never 0.
    TDeviceRect FDrawn;
    double FDrawnRatio = 0;
    std::vector<std::uint32_t> FFlat;
    TSize FFlatSize;
};

} // namespace Ui
