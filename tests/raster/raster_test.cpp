#include "ui/raster.h"

#include <climits>
#include <cmath>
#include <utility>

#include <gtest/gtest.h>

#include "raster/device_image.h"

using namespace Ui;
using Testing::ClassicLine;
using Testing::DeviceImage;

namespace {

// Its three bytes differ, so a colour channel swapped on the way into or out of the surface would
// show as a wrong pixel. It also differs from Unpainted, which the pictures use for untouched
// pixels.
constexpr TColor Ink = 0x123456;

// From and To are logical pixels, while Width and Height are device pixels and serve as the clip
// too. The temporary from Writer() dies at the end of the RasterLine statement, and its destructor
// copies the words back into Image, so the picture and its Outside count are complete before the
// return.
DeviceImage Rastered(int Width, int Height, TPoint From, TPoint To, double Ratio = 1.0, int Pen = 1)
{
    DeviceImage Image(Width, Height);
    RasterLine(From, To, Pen, Ink, TScale(Ratio), {0, 0, Width, Height}, Image.Writer());
    return Image;
}

} // namespace

// Both directions are needed because the walk is not symmetric. From (0, 0) to (2, 1) it passes
// (1, 1), but from (2, 1) to (0, 0) it passes (1, 0). The loops also cover lines of a single
// point, where both ends are equal.
TEST(RasterLine, AtARatioOfOneEveryLineIsTheClassicWalk)
{
    // Every line with ends in a square reaching past the picture, both ways.
    for (int X0 = -3; X0 <= 12; ++X0)
        for (int Y0 = -3; Y0 <= 12; ++Y0)
            for (int X1 = -3; X1 <= 12; ++X1)
                for (int Y1 = -3; Y1 <= 12; ++Y1) {
                    const DeviceImage Got = Rastered(10, 10, {X0, Y0}, {X1, Y1});
                    DeviceImage Want(10, 10);
                    ClassicLine(Want, X0, Y0, X1, Y1, Ink);
                    ASSERT_EQ(Got.Pixels, Want.Pixels) << "(" << X0 << ", " << Y0 << ")-(" << X1 << ", " << Y1 << ")";
                    // The ends reach at most 3 pixels past the picture, less than the guard band
                    // of 8, so a pixel drawn without clipping would land in the band and be
                    // counted.
                    ASSERT_EQ(Got.Outside, 0);
                }
}

TEST(RasterLine, LongLinesWithinThePictureAreTheClassicWalk)
{
    // Lines far longer than the ones above, both ways, at slopes whose walks
    // meet halves (an even major length with the minor a divisor of it, or
    // an odd multiple of its half) and slopes that never do.
    const TPoint Ends[][2] = {
        {{3, 5}, {203, 105}},  {{3, 5}, {203, 55}},   {{3, 5}, {202, 70}},  {{10, 290}, {390, 3}},
        {{0, 0}, {399, 299}},  {{17, 40}, {377, 41}}, {{5, 5}, {6, 290}},   {{200, 10}, {100, 290}},
        {{50, 60}, {350, 60}}, {{90, 12}, {90, 250}}, {{1, 1}, {121, 241}}, {{300, 7}, {12, 103}},
    };
    for (const auto& [A, B] : Ends)
        for (const auto& [From, To] : {std::pair{A, B}, std::pair{B, A}}) {
            const DeviceImage Got = Rastered(400, 300, From, To);
            DeviceImage Want(400, 300);
            ClassicLine(Want, From.X, From.Y, To.X, To.Y, Ink);
            EXPECT_EQ(Got.Pixels, Want.Pixels)
                << "(" << From.X << ", " << From.Y << ")-(" << To.X << ", " << To.Y << ")";
            EXPECT_EQ(Got.Outside, 0);
        }
}

// The reference walk visits every step, up to 4,000,000 for these cases, which is still quick.
// Ends at the limits of 32 bits would take it over four billion steps, so those lines are checked
// against a plain formula for the painted pixels instead.
TEST(RasterLine, FarEndsVisitOnlyTheClip)
{
    struct Case {
        TPoint From, To;
    };
    // Ends near the walk's own reach, where the walk still serves as the
    // reference, and at the limits of 32 bits.
    const Case Walkable[] = {
        {{-2000000, -1999990}, {2000000, 2000000}},
        {{-2000000, 7}, {2000000, 31}},
        {{17, -2000000}, {3, 2000000}},
        {{2000000, 40}, {-2000000, 3}},
        {{-1500000, 900001}, {60, 20}},
    };
    for (const Case& C : Walkable) {
        SCOPED_TRACE(testing::Message() << C.From.X << ", " << C.From.Y << " to " << C.To.X << ", " << C.To.Y);
        const DeviceImage Got = Rastered(64, 48, C.From, C.To);
        DeviceImage Want(64, 48);
        ClassicLine(Want, C.From.X, C.From.Y, C.To.X, C.To.Y, Ink);
        EXPECT_EQ(Got.Pixels, Want.Pixels);
        EXPECT_EQ(Got.Outside, 0);
    }
    // From INT_MIN to INT_MAX is a distance of 4294967295, which does not fit in 32 bits.
    // Differences of the ends have to be taken in a wider type, or the line would turn round or
    // vanish.
    const DeviceImage Row = Rastered(64, 48, {INT_MIN, 10}, {INT_MAX, 10});
    const DeviceImage Diagonal = Rastered(64, 48, {INT_MIN + 1, INT_MIN + 1}, {INT_MAX, INT_MAX});
    const DeviceImage Steep = Rastered(64, 48, {5, INT_MIN}, {5, INT_MAX}, 1.5);
    for (int X = 0; X < 64; ++X)
        for (int Y = 0; Y < 48; ++Y) {
            ASSERT_EQ(Row.Painted(X, Y), Y == 10) << X << ", " << Y;
            ASSERT_EQ(Diagonal.Painted(X, Y), X == Y) << X << ", " << Y;
            // Logical column 5 at 1.5 is the device block [8, 9); its run of two starts at 8.
            ASSERT_EQ(Steep.Painted(X, Y), X == 8 || X == 9) << X << ", " << Y;
        }
    // A line that passes wholly left of the picture writes nothing, anywhere.
    const DeviceImage Left = Rastered(64, 48, {INT_MIN, INT_MIN}, {INT_MIN + 5, INT_MAX});
    EXPECT_EQ(Left.Pixels, DeviceImage(64, 48).Pixels);
    EXPECT_EQ(Left.Outside, 0);
}

// At a scaled ratio there is no classic picture to compare with, so the rule is checked step by
// step along the longer axis. A is a logical step, B the walk's pixel there, D a device step
// within A's block, and M runs across the line.
TEST(RasterLine, EveryStepCoversTheRunOfTheRuleOnTheLogicalPixelsBlock)
{
    struct Line {
        TPoint From, To;
    };
    const Line Lines[] = {{{2, 3}, {37, 11}},  {{36, 2}, {4, 30}}, {{5, 5}, {33, 33}}, {{20, 2}, {26, 37}},
                          {{3, 20}, {38, 20}}, {{30, 35}, {9, 4}}, {{12, 6}, {13, 34}}};
    for (const double Ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0})
        for (const int Pen : {1, 2})
            for (const Line& L : Lines) {
                SCOPED_TRACE(testing::Message() << "ratio " << Ratio << ", pen " << Pen << ", (" << L.From.X << ", "
                                                << L.From.Y << ")-(" << L.To.X << ", " << L.To.Y << ")");
                const TScale Scale(Ratio);
                const int Size = static_cast<int>(Scale.Edge(40));
                const DeviceImage Got = Rastered(Size, Size, L.From, L.To, Ratio, Pen);
                DeviceImage Walk(40, 40);
                ClassicLine(Walk, L.From.X, L.From.Y, L.To.X, L.To.Y, Ink);
                // A tie counts as X-major, so the exact diagonal from (5, 5) to (33, 33) is
                // measured in columns.
                const bool XMajor = std::abs(L.To.X - L.From.X) >= std::abs(L.To.Y - L.From.Y);
                // The run is worked out here and not asked of TScale, so the two can disagree. A
                // pen of 1 at 1.25 gives floor(1.75) = 1, a pen of 2 at 1.25 gives floor(3.0) = 3,
                // and a pen of 1 at 1.5 gives 2.
                const int Run = std::max(1, static_cast<int>(std::floor(Pen * Ratio + 0.5)));
                const int Lo = std::min(XMajor ? L.From.X : L.From.Y, XMajor ? L.To.X : L.To.Y);
                const int Hi = std::max(XMajor ? L.From.X : L.From.Y, XMajor ? L.To.X : L.To.Y);
                for (int A = Lo; A <= Hi; ++A) {
                    // The walk's logical pixel at this step.
                    int B = -1;
                    // The walk moves along its longer axis at every step, so there is one pixel to
                    // find for each A and the first hit is enough.
                    for (int K = 0; K < 40 && B < 0; ++K)
                        if (Walk.Painted(XMajor ? A : K, XMajor ? K : A)) B = K;
                    ASSERT_GE(B, 0);
                    // The middle of B's device block, which may fall on a half. At 1.5, logical
                    // pixel 5 has the block [8, 9) and the centre 8.5. A run of two starting at 7
                    // or at 8 is then half a pixel off, and the check below accepts either.
                    const double Centre = (Scale.Edge(B) + Scale.Edge(B + 1)) / 2.0;
                    // A logical step can span several device steps, and each must carry the full
                    // run. At 1.25, Edge(1) is 1 and Edge(2) is 3, so logical pixel 1 owns device
                    // steps 1 and 2.
                    for (auto D = Scale.Edge(A); D < Scale.Edge(A + 1); ++D) {
                        int Count = 0, First = -1;
                        // M crosses the whole picture, not just the surroundings of the block, so
                        // a stray pixel elsewhere on this step raises the count as well.
                        for (int M = 0; M < Size; ++M)
                            if (Got.Painted(XMajor ? int(D) : M, XMajor ? M : int(D))) {
                                if (First < 0) First = M;
                                ++Count;
                            }
                        ASSERT_EQ(Count, Run) << "device step " << D;
                        ASSERT_TRUE(Got.Painted(XMajor ? int(D) : First + Run - 1, XMajor ? First + Run - 1 : int(D)))
                            << "the run at device step " << D << " has a gap";
                        // No other run lies nearer the block's centre.
                        ASSERT_LE(std::abs(First + Run / 2.0 - Centre), 0.5) << "device step " << D;
                    }
                }
                ASSERT_EQ(Got.Outside, 0);
            }
}

TEST(DeviceReach, IsTheBlocksAlongAndTheRunsAcrossComputedWideAndClampedToTheBox)
{
    struct Case {
        const char* What;
        double Ratio;
        TPoint From, To;
        int Width;
        TDeviceRect Want;
    };
    const TSize Box{360, 360};
    const Case Cases[] = {
        {"a line at 1", 1.0, {10, 20}, {30, 5}, 1, {10, 5, 31, 21}},
        {"a pen of 2 across a line from end to end of 32 bits",
         1.0,
         {INT_MIN, 100},
         {INT_MAX, 100},
         2,
         {0, 100, 360, 102}},
        {"wholly beyond the box's corner", 1.0, {INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}, 3, {}},
        {"a pixel outside the box", 1.0, {-5, -5}, {-1, -1}, 1, {}},
        {"the widest pen", 1.0, {100, INT_MIN}, {100, INT_MAX}, INT_MAX, {0, 0, 360, 360}},
        {"two device pixels a step at 1.5", 1.5, {10, 10}, {10, 20}, 1, {15, 15, 17, 32}},
        {"a run of 9 at 3 from a line left of the box", 3.0, {-1, 0}, {-1, 50}, 3, {0, 0, 3, 153}},
        // Logical rows -2 and -1 have no device rows at 0.25: a run centred
        // on such a row is the pixel after it, the box's first row.
        {"a run on an empty block at 0.25", 0.25, {0, -2}, {100, -2}, 1, {0, 0, 25, 1}},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(DeviceReach(C.From, C.To, C.Width, Box, TScale(C.Ratio)), C.Want) << C.What;
}

TEST(Scale, EdgesRoundOnceAndBlocksTileTheLine)
{
    for (const double Ratio : {0.5, 1.0, 1.25, 1.5, 1.75, 2.0, 2.5})
        for (int D = 0; D < 200; ++D) {
            const TScale Scale(Ratio);
            const auto X = Scale.LogicalAt(D);
            ASSERT_LE(Scale.Edge(X), D) << Ratio;
            ASSERT_GT(Scale.Edge(X + 1), D) << Ratio;
        }
    EXPECT_EQ(TScale(1.5).Edge(1), 2) << "halves go up";
    EXPECT_EQ(TScale(1.5).PenRun(1), 2);
    EXPECT_EQ(TScale(1.25).PenRun(1), 1);
    EXPECT_EQ(TScale(1.75).PenRun(1), 2);
    EXPECT_EQ(TScale(0.5).PenRun(1), 1);
}

TEST(Scale, AWindowsDevicePixelsAndItsLogicalSizeRoundTrip)
{
    // A window the platform made W device pixels wide is Cover(W) logical
    // pixels wide: what fills those reaches the last device pixel, and one
    // logical pixel fewer would not.
    for (const int Dpi : {96, 120, 144, 168, 192}) {
        const TScale Scale(Dpi / 96.0);
        SCOPED_TRACE(testing::Message() << Dpi << " DPI");
        for (int W = 300; W <= 899; ++W) {
            // At 144 DPI a width of 301 needs 201 logical pixels, since Edge(200) is 300 and falls
            // short while Edge(201) is 302.
            const std::int64_t L = Scale.Cover(W);
            ASSERT_GE(Scale.Edge(L), W) << W << " device pixels";
            ASSERT_LT(Scale.Edge(L - 1), W) << W << " device pixels";
        }
        // The way back is exact because at these ratios, all 1 or more, each logical pixel adds at
        // least one device pixel. Below 1 two sizes can share an edge and could not be told apart.
        for (int L = 100; L <= 600; ++L)
            ASSERT_EQ(Scale.Cover(Scale.Edge(L)), L) << L << " logical pixels";
    }
}

TEST(DeviceReach, HoldsEveryDevicePixelTheLineWrites)
{
    // What a line may have changed is all a repaint shows of it: a pixel
    // written outside would stay unseen; one asked beyond it is painted for
    // nothing. Below a ratio of 0.5 whole logical
    // pixels have no device pixels, a browser's zoom of 25 % on a screen of
    // scale 1.
    for (const double Ratio : {0.25, 1.0 / 3, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0})
        for (const int Pen : {1, 2, 3})
            for (int K = 0; K < 400; ++K) {
                const TPoint From{(K * 37) % 70 - 5, (K * 53) % 60 - 5};
                const TPoint To{(K * 71) % 70 - 5, (K * 29) % 60 - 5};
                const TSize Box{60, 50};
                const TScale Scale(Ratio);
                const TDeviceRect Device = Scale.Block(0, 0, Box.Width, Box.Height);
                const DeviceImage Got = Rastered(Device.Right, Device.Bottom, From, To, Ratio, Pen);
                const TDeviceRect Reach = DeviceReach(From, To, Pen, Box, Scale);
                TDeviceRect Written;
                for (int Y = 0; Y < Device.Bottom; ++Y)
                    for (int X = 0; X < Device.Right; ++X)
                        if (Got.Painted(X, Y)) {
                            ASSERT_TRUE(X >= Reach.Left && X < Reach.Right && Y >= Reach.Top && Y < Reach.Bottom)
                                << "ratio " << Ratio << ", pen " << Pen << ", (" << From.X << ", " << From.Y << ")-("
                                << To.X << ", " << To.Y << "): device pixel " << X << ", " << Y;
                            Include(Written, {X, Y, X + 1, Y + 1});
                        }
                // From a ratio of 1, where every logical pixel has device
                // pixels, a line whose runs all lie in the box writes all
                // of its reach's edges: the reach is no larger than it.
                const int Margin = Pen + 1;
                const auto Inside = [&](TPoint P) {
                    return P.X >= Margin && P.Y >= Margin && P.X < Box.Width - Margin && P.Y < Box.Height - Margin;
                };
                if (Ratio >= 1.0 && Inside(From) && Inside(To)) {
                    ASSERT_EQ(Written, Reach) << "ratio " << Ratio << ", pen " << Pen << ", (" << From.X << ", "
                                              << From.Y << ")-(" << To.X << ", " << To.Y << ")";
                }
            }
}
