// A paint on pixels that the backend keeps from one paint to the next:
// only what changed since the last is written. Apart from the rest of the
// paint box, so that a backend that never keeps its pixels carries none of it.
#include <algorithm>
#include <cstdint>
#include <new>

#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/record.h"

namespace Ui {

TKeptPaint TPaintBoxInput::PaintKept(const TScale& Scale, const TDeviceRect& Asked, TDeviceSurface& Surface,
                                     bool Kept) const
{
    // New pixels hold nothing the layer drew, whether or not it paints now.
    if (!Kept) FBox->FShown.reset();
    return FBox->Form().Application().Admits() ? FBox->PaintKept(Scale, Asked, Surface, Kept) : TKeptPaint{};
}

void TPaintBox::Remember(const TDrawRecord& Record)
{
    // Where there is no memory for the copy, the next paint draws whole, as
    // a paint without a picture to build on does.
    try {
        FShown->Record = Record;
    } catch (const std::bad_alloc&) {
        FShown.reset();
    }
}

TKeptPaint TPaintBox::PaintKept(const TScale& Scale, const TDeviceRect& Asked, TDeviceSurface& Surface, bool Kept)
{
    TKeptPaint Done;
    Form().Application().Guard([&] {
        const TDeviceRect Area = Intersect(Asked, Surface.Bounds());
        if (Area.Empty()) return;
        const TDrawRecord& Record = FCanvas.Record();
        const TColor Background = Form().Background();
        const TDeviceRect Whole = Surface.Bounds();
        TDeviceRect Changed;
        if (Kept && FShown && FShown->Ratio == Scale.Ratio() && FShown->Bounds == Whole && FShown->Extent == Extent() &&
            FShown->Background == Background &&
            Record.ReplayOver(FShown->Record, Scale, Area, Extent(), Surface, Changed)) {
            Done.Written = Intersect(Changed, Area);
            // The record's changes ask for their area, so they lie within what
            // was asked: then the pixels hold the whole picture again.
            if (Changed.Empty() || Done.Written == Changed)
                Remember(Record);
            else
                FShown.reset();
        } else {
            Draw(Scale, Area, Surface, Background);
            Done.Written = Area;
            // Only a paint of all of the pixels leaves a picture to build on.
            FShown.reset();
            if (Area == Whole && !Record.Flattened()) {
                FShown.emplace(TShown{Scale.Ratio(), Whole, Extent(), Background, {}});
                Remember(Record);
            }
        }
        if (FShown) Done.Plain = Record.Plain(Scale, Extent(), Whole, Done.Ground, Done.Drawn);
    });
    return Done;
}

bool TDrawRecord::ReplayOver(const TDrawRecord& Shown, const TScale& Scale, const TDeviceRect& Asked, TSize Extent,
                             TDeviceSurface& Surface, TDeviceRect& Changed) const
{
    if (Flattened() || Shown.Flattened() || !Covers(Extent) || Shown.FOps.empty() ||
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
    const TDrawOp* From = FOps.data() + (Began ? Shown.FOps.size() : 1);
    const TDrawOp *Shown1 = Shown.FOps.data() + 1, *ShownEnd = Shown.FOps.data() + Shown.FOps.size();
    const TDrawOp* End = FOps.data() + FOps.size();
    if (!Began) {
        if (!Area.Empty()) ReplayOps(Shown1, ShownEnd, Scale, Area, Surface, &FOps.front().Color);
        for (const TDrawOp* Op = Shown1; Op != ShownEnd; ++Op)
            Changed = Unite(Changed, Intersect(Op->Reach(Scale), Whole));
    }
    if (!Area.Empty()) ReplayOps(From, End, Scale, Area, Surface);
    for (const TDrawOp* Op = From; Op != End; ++Op)
        Changed = Unite(Changed, Intersect(Op->Reach(Scale), Whole));
    return true;
}

bool TDrawRecord::Plain(const TScale& Scale, TSize Extent, const TDeviceRect& Bounds, TColor& Ground,
                        TDeviceRect& Drawn) const
{
    const TDeviceRect Whole = Scale.Block(0, 0, Extent.Width, Extent.Height);
    if (Flattened() || !Covers(Extent) || Intersect(Bounds, Whole) != Bounds) return false;
    Ground = FOps.front().Color;
    Drawn = {};
    for (auto Op = FOps.begin() + 1; Op != FOps.end(); ++Op)
        Drawn = Unite(Drawn, Intersect(Op->Reach(Scale), Bounds));
    return true;
}

} // namespace Ui
