// A canvas with a pen and a brush. It keeps what it was asked to draw as a
// record, which its paint box shows whenever the platform repaints.
#pragma once

#include "ui/record.h"
#include "ui/types.h"

namespace Ui {

enum class TPenStyle { psSolid, psClear };
enum class TBrushStyle { bsSolid, bsClear };

// A new canvas draws solid black lines one pixel wide; each pixel a line
// covers takes the pen's colour.
struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::psSolid;
};

// A new canvas fills with solid white.
struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

// What a canvas draws on: an area whose extent, and the scale it is shown
// at, the canvas asks at each operation, and which hears of the device
// pixels that each operation may have changed, with the scale they are at.
class TCanvasTarget {
  public:
    virtual TSize Extent() const = 0;
    virtual TScale Scale() const = 0;
    virtual void Changed(const TDeviceRect& Area, const TScale& Scale) = 0;

  protected:
    ~TCanvasTarget() = default;
    // While the target gathers what changed into one rectangle at one
    // scale, as a paint box does while a handler runs, the canvas widens
    // it itself at that scale, with no call for each operation; Into null
    // ends it.
    void Gather(TDeviceRect* Into, const TScale& Scale)
    {
        if (FDrawnBy != nullptr && FInto != nullptr) Include(*FInto, FDrawnBy->DrawnOnFirst(FIntoScale));
        FDrawnBy = nullptr;
        FInto = Into;
        FIntoScale = Scale;
    }

  private:
    friend class TCanvas;
    TDeviceRect* FInto = nullptr;
    TScale FIntoScale{1.0};
    // A record begun afresh while gathering, whose lines join what they
    // reach themselves: that is added once, as the gathering ends.
    const TDrawRecord* FDrawnBy = nullptr;
};

class TCanvas {
  public:
    explicit TCanvas(TCanvasTarget& Target) : FTarget(Target) {}
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;

    // Fills Rect with the brush; nothing when the brush is clear.
    void FillRect(const TRect& Rect);
    // Sets the pen position; draws nothing.
    void MoveTo(int X, int Y);
    // Draws from the pen position to (X, Y) with the pen, nothing when the pen
    // is clear, and in either case moves the pen position there.
    void LineTo(int X, int Y);
    TPoint PenPos() const { return FPenPos; }

    // What has been drawn, clipped to the area's extent at each operation.
    const TDrawRecord& Record() const { return FRecord; }

  private:
    TScale ScaleNow() const { return FTarget.FInto ? FTarget.FIntoScale : FTarget.Scale(); }
    // Whether what a line just reached is kept by the record for the end of
    // the gathering.
    bool Joined() const { return FTarget.FDrawnBy != nullptr && FRecord.KnowsDrawnAt(FTarget.FIntoScale); }
    void Report(const TDeviceRect& Changed, const TScale& Scale)
    {
        if (FTarget.FInto)
            Include(*FTarget.FInto, Changed);
        else if (!Changed.Empty())
            FTarget.Changed(Changed, Scale);
    }

    TCanvasTarget& FTarget;
    TDrawRecord FRecord;
    TPoint FPenPos;
};

} // namespace Ui
