/*
 * Each axis is worked out alone: the client area's growth goes to the length when both sides are
 * anchored, otherwise to the start, in full, by half or not at all.
 */
#include "ui/anchors.h"

namespace Ui {

namespace {

struct Span {
    int Start;
    int Length;
};

Span Follow(Span Design, bool Near, bool Far, int DesignExtent, int Extent)
{
    const int Growth = Extent - DesignExtent;
    Span Result = Design;
    if (Near && Far)
        Result.Length = Design.Length + Growth;
    else if (Far)
        Result.Start = Design.Start + Growth;
    else if (!Near)
        Result.Start = Design.Start + Growth / 2;
    // A length of 80 designed in 100 and shrunk to 15 gives -5, so 0.
    if (Result.Length < 0) Result.Length = 0;
    return Result;
}

} // namespace

TRect AnchoredBounds(const TRect& Design, TAnchors Anchors, TSize DesignClient, TSize Client)
{
    const Span X = Follow({Design.Left, Design.Width}, Anchors.Has(akLeft), Anchors.Has(akRight), DesignClient.Width,
                          Client.Width);
    const Span Y = Follow({Design.Top, Design.Height}, Anchors.Has(akTop), Anchors.Has(akBottom), DesignClient.Height,
                          Client.Height);
    return {X.Start, Y.Start, X.Length, Y.Length};
}

} // namespace Ui
