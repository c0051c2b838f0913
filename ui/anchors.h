// Anchoring: how a control follows its parent's client area when it resizes.
#pragma once

#include "ui/types.h"

namespace Ui {

enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

class TAnchors {
  public:
    constexpr TAnchors() = default;
    constexpr TAnchors(std::initializer_list<TAnchorKind> Kinds)
    {
        for (TAnchorKind K : Kinds)
            FBits |= K;
    }
    constexpr bool Has(TAnchorKind K) const { return (FBits & K) != 0; }

  private:
    unsigned FBits = 0;
};

// The bounds of a control designed at Design inside a client area of
// DesignClient, once that area has become Client. Each anchored side keeps its
// distance to the same side of the client area; a side that is not anchored
// keeps the size, and a control anchored on neither side of an axis keeps its
// centre's relative place. A size that would fall below zero becomes zero.
TRect AnchoredBounds(const TRect& Design, TAnchors Anchors, TSize DesignClient, TSize Client);

} // namespace Ui
