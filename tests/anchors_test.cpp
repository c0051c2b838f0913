/*
 * Checks AnchoredBounds, which works out a control's new rectangle from its designed one, its
 * anchors and the old and new client sizes. The first test stretches the main window's two
 * controls by all four sides; the second tries single, paired and absent anchors. Each row starts
 * again from the designed rectangle, so no rounding or clamping carries over.
 */
#include "ui/anchors.h"

#include <gtest/gtest.h>

using namespace Ui;

namespace {

// Both controls of the main window, as designed in a 360 x 400 client area.
constexpr TSize Designed{360, 400};
constexpr TRect Button{0, 360, 360, 40};
constexpr TRect Box{0, 0, 360, 360};
const TAnchors AllSides{akLeft, akTop, akRight, akBottom};

} // namespace

void PrintTo(const TRect& R, std::ostream* Out)
{
    *Out << '(' << R.Left << ", " << R.Top << ") " << R.Width << 'x' << R.Height;
}

TEST(Anchors, AllFourSidesFollowTheClientArea)
{
    struct Case {
        const char* What;
        TSize Client;
        TRect Button, Box;
    };
    // Sizes change by the client's growth and stop at 0: at 100 shorter the button would be 40 -
    // 100 = -60 high and gets 0, while the box gets 360 - 100 = 260.
    const Case Cases[] = {
        {"as designed", {360, 400}, {0, 360, 360, 40}, {0, 0, 360, 360}},
        {"taller by 60", {360, 460}, {0, 360, 360, 100}, {0, 0, 360, 420}},
        {"wider by 140", {500, 400}, {0, 360, 500, 40}, {0, 0, 500, 360}},
        {"shorter by 20", {360, 380}, {0, 360, 360, 20}, {0, 0, 360, 340}},
        {"shorter by exactly 40", {360, 360}, {0, 360, 360, 0}, {0, 0, 360, 320}},
        {"shorter by 100", {360, 300}, {0, 360, 360, 0}, {0, 0, 360, 260}},
        {"down to nothing", {0, 0}, {0, 360, 0, 0}, {0, 0, 0, 0}},
        {"narrower than nothing", {-5, 400}, {0, 360, 0, 40}, {0, 0, 0, 360}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        EXPECT_EQ(AnchoredBounds(Button, AllSides, Designed, C.Client), C.Button);
        EXPECT_EQ(AnchoredBounds(Box, AllSides, Designed, C.Client), C.Box);
    }
}

TEST(Anchors, OneSidedAndUnanchoredAxes)
{
    // An axis without anchors moves by half the growth: 20 + 60/2 = 50 across, 30 + 40/2 = 50
    // down.
    struct Case {
        const char* What;
        TAnchors Anchors;
        TRect Expected;
    };
    // A 100 x 50 control at (20, 30), its client area grown by 60 x 40.
    const Case Cases[] = {
        {"left and top keep position and size", {akLeft, akTop}, {20, 30, 100, 50}},
        {"right and bottom move with the far sides", {akRight, akBottom}, {80, 70, 100, 50}},
        {"no anchors keep the relative centre", {}, {50, 50, 100, 50}},
        {"left and right stretch the width", {akLeft, akRight, akTop}, {20, 30, 160, 50}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        EXPECT_EQ(AnchoredBounds({20, 30, 100, 50}, C.Anchors, {200, 100}, {260, 140}), C.Expected);
    }
}
