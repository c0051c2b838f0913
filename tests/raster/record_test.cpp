#include "ui/record.h"

#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "raster/device_image.h"

using namespace Ui;
using Testing::ClassicLine;
using Testing::DeviceImage;

namespace {

constexpr TColor Ink = clBlack, Paper = clWhite;

// What the record shows at a ratio of 1 in a picture of Size, the area now
// having the extent Extent.
// Replays the record into Image, the area having the extent Extent.
void ReplayInto(const TDrawRecord& Record, const TScale& Scale, const TDeviceRect& Area, TSize Extent,
                DeviceImage& Image)
{
    DeviceImage::Surface Writer(Image);
    Record.Replay(Scale, Area, Extent, Writer);
}

DeviceImage Shown(const TDrawRecord& Record, TSize Size, TSize Extent)
{
    DeviceImage Image(Size.Width, Size.Height);
    ReplayInto(Record, TScale(1.0), {0, 0, Size.Width, Size.Height}, Extent, Image);
    return Image;
}
DeviceImage Shown(const TDrawRecord& Record, TSize Size)
{
    return Shown(Record, Size, Size);
}

std::string Kinds(const TDrawRecord& Record)
{
    std::string K;
    for (const TDrawOp& Op : Record.Ops())
        K += Op.Kind == TDrawOp::TKind::Fill ? 'F' : 'L';
    return K;
}

} // namespace

TEST(DrawRecord, KeepsWhatWasDrawnSinceTheLastCoveringErase)
{
    struct Step {
        enum { Fill, Line, Resize } What;
        TRect Rect;      // a fill, or a line from (Left, Top) to (Width, Height)
        TSize Area;      // the area's extent at that moment, or the new one
        const char* Ops; // the kinds of operation kept afterwards
        bool Covers;     // whether the record then paints every pixel
    };
    const Step Steps[] = {
        {Step::Line, {0, 0, 50, 50}, {100, 100}, "L", false},
        {Step::Fill, {0, 0, 100, 100}, {100, 100}, "F", true},
        {Step::Line, {0, 0, 50, 50}, {100, 100}, "FL", true},
        {Step::Fill, {10, 10, 20, 20}, {100, 100}, "FLF", true},
        {Step::Line, {200, 200, 300, 250}, {100, 100}, "FLF", true}, // wholly outside: nothing to keep
        {Step::Fill, {-5, -5, 500, 500}, {100, 100}, "F", true},     // covers more than the area
        {Step::Fill, {0, 0, 100, 99}, {100, 100}, "FF", true},       // one row short: kept beside
        {Step::Resize, {}, {60, 40}, "FF", true},
        {Step::Resize, {}, {120, 140}, "FF", false}, // growth shows background
        {Step::Fill, {0, 0, 120, 140}, {120, 140}, "F", true},
        {Step::Resize, {}, {0, 0}, "F", false}, // kept for growing back
        {Step::Fill, {0, 0, 0, 0}, {0, 0}, "F", false},
    };
    TDrawRecord Record;
    for (const Step& S : Steps) {
        SCOPED_TRACE(testing::Message() << "step " << (&S - Steps));
        if (S.What == Step::Fill) Record.Fill(S.Rect, Paper, S.Area, TScale(1.0));
        if (S.What == Step::Line)
            Record.Line({S.Rect.Left, S.Rect.Top}, {S.Rect.Width, S.Rect.Height}, Ink, 1, S.Area, TScale(1.0));
        EXPECT_EQ(Kinds(Record), S.Ops);
        EXPECT_EQ(Record.Covers(S.Area), S.Covers);
    }
}

TEST(DrawRecord, ShrinkingHidesAndGrowingBackShowsNoMoreThanWasDrawn)
{
    TDrawRecord Record;
    Record.Fill({0, 0, 100, 80}, Paper, {100, 80}, TScale(1.0));
    Record.Line({0, 40}, {99, 40}, Ink, 1, {100, 80}, TScale(1.0));
    Record.Line({50, 0}, {50, 79}, Ink, 1, {100, 80}, TScale(1.0));
    const DeviceImage Before = Shown(Record, {100, 80});

    struct Case {
        TSize Extent;
        TSize Shows; // the part of the first picture still shown
    };
    // Down to one pixel and back; then beyond the extent the lines had.
    const Case Cases[] = {{{30, 60}, {30, 60}}, {{1, 1}, {1, 1}}, {{100, 80}, {100, 80}}, {{150, 120}, {100, 80}}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Extent.Width << " x " << C.Extent.Height);
        const DeviceImage Now = Shown(Record, {150, 120}, C.Extent);
        for (int Y = 0; Y < 120; ++Y)
            for (int X = 0; X < 150; ++X)
                ASSERT_EQ(Now.At(X, Y), X < C.Shows.Width && Y < C.Shows.Height ? Before.At(X, Y) : Testing::Unpainted)
                    << X << ", " << Y;
    }
    // What is drawn now has the new extent for its clip.
    Record.Line({0, 110}, {149, 110}, Ink, 1, {150, 120}, TScale(1.0));
    EXPECT_EQ(Record.Ops().back().Clip, (TSize{150, 120}));
    EXPECT_TRUE(Shown(Record, {150, 120}).Painted(149, 110));
    EXPECT_FALSE(Record.Covers({150, 120})) << "the first erase covered less";
}

TEST(DrawRecord, DrawingForEverWithoutErasingStaysBounded)
{
    std::mt19937 Random(8);
    std::uniform_int_distribution<int> Coordinate(-40, 240);
    const TSize Area{200, 150};
    TDrawRecord Record;
    DeviceImage Want(Area.Width, Area.Height);
    Record.Fill({20, 20, 50, 50}, Paper, Area, TScale(1.0));
    for (int Y = 20; Y < 70; ++Y)
        for (int X = 20; X < 70; ++X)
            Want.Pixels[Y * Area.Width + X] = Paper;
    for (std::size_t K = 0; K < 10 * TDrawRecord::Cap + 17; ++K) {
        const int X0 = Coordinate(Random), Y0 = Coordinate(Random), X1 = Coordinate(Random), Y1 = Coordinate(Random);
        const TColor Color = K % 3 == 0 ? Paper : Ink;
        const bool AtCap = Record.Ops().size() == TDrawRecord::Cap;
        const TDeviceRect Changed = Record.Line({X0, Y0}, {X1, Y1}, Color, 1, Area, TScale(1.5));
        // Flattened, the picture may change anywhere off a ratio of 1.
        if (AtCap && Record.Ops().size() == 1) {
            ASSERT_EQ(Changed, TScale(1.5).Block(0, 0, Area.Width, Area.Height)) << "line " << K;
        }
        ClassicLine(Want, X0, Y0, X1, Y1, Color);
        ASSERT_LE(Record.Ops().size(), TDrawRecord::Cap);
        ASSERT_LE(Record.FlatSize().Width, Area.Width);
        ASSERT_LE(Record.FlatSize().Height, Area.Height);
    }
    EXPECT_GT(Record.FlatSize().Width, 0) << "the cap was reached, so part of the record is flat";
    EXPECT_EQ(Shown(Record, Area).Pixels, Want.Pixels) << "flattening changed the picture";

    // The flat part is clipped like the rest, and a covering erase drops it.
    const DeviceImage Small = Shown(Record, Area, {50, 20});
    for (int Y = 0; Y < Area.Height; ++Y)
        for (int X = 0; X < Area.Width; ++X)
            ASSERT_EQ(Small.At(X, Y), X < 50 && Y < 20 ? Want.At(X, Y) : Testing::Unpainted) << X << ", " << Y;
    Record.Fill({0, 0, 50, 20}, Paper, {50, 20}, TScale(1.0));
    EXPECT_EQ(Record.FlatSize(), (TSize{}));
    EXPECT_EQ(Kinds(Record), "F");
}

TEST(DrawRecord, ReplayKeepsToTheAreaAskedFor)
{
    TDrawRecord Record;
    Record.Fill({0, 0, 40, 40}, Paper, {40, 40}, TScale(1.0));
    Record.Line({0, 0}, {39, 39}, Ink, 3, {40, 40}, TScale(1.0));
    Record.Line({-300, 7}, {500, 30}, Ink, 1, {40, 40}, TScale(1.0));
    Record.Line({33, -1000}, {2, 900}, Ink, 2, {40, 40}, TScale(1.0));
    for (const double Ratio : {1.0, 1.5, 2.0}) {
        const TScale Scale(Ratio);
        const int Size = static_cast<int>(Scale.Edge(40));
        DeviceImage Whole(Size, Size), Parts(Size, Size);
        ReplayInto(Record, Scale, {0, 0, Size, Size}, {40, 40}, Whole);
        // The same picture from four repaints of a quarter each.
        for (const TDeviceRect& Quarter : {TDeviceRect{0, 0, Size / 2, Size / 2},
                                           {Size / 2, 0, Size, Size / 2},
                                           {0, Size / 2, Size / 2, Size},
                                           {Size / 2, Size / 2, Size, Size}}) {
            DeviceImage One(Size, Size);
            ReplayInto(Record, Scale, Quarter, {40, 40}, One);
            for (int Y = 0; Y < Size; ++Y)
                for (int X = 0; X < Size; ++X) {
                    const bool In = X >= Quarter.Left && X < Quarter.Right && Y >= Quarter.Top && Y < Quarter.Bottom;
                    ASSERT_EQ(One.Painted(X, Y), In) << "ratio " << Ratio << " at " << X << ", " << Y;
                }
            ReplayInto(Record, Scale, Quarter, {40, 40}, Parts);
        }
        EXPECT_EQ(Parts.Pixels, Whole.Pixels) << "ratio " << Ratio;
        EXPECT_EQ(Whole.Outside, 0);
        // And from repaints a row or a column high, each step clipped both ways.
        DeviceImage Rows(Size, Size), Columns(Size, Size);
        for (int K = 0; K < Size; ++K) {
            ReplayInto(Record, Scale, {0, K, Size, K + 1}, {40, 40}, Rows);
            ReplayInto(Record, Scale, {K, 0, K + 1, Size}, {40, 40}, Columns);
        }
        EXPECT_EQ(Rows.Pixels, Whole.Pixels) << "ratio " << Ratio;
        EXPECT_EQ(Columns.Pixels, Whole.Pixels) << "ratio " << Ratio;
        EXPECT_EQ(Rows.Outside + Columns.Outside, 0);
    }
}

TEST(DrawRecord, WhatWasDrawnOnTheFirstFillIsTheReachOfEachOperationAtTheRatioAskedFor)
{
    // Operations drawn at one ratio and then another, and a record flattened
    // at its cap: at every ratio asked afterwards, what was drawn on the
    // first fill is the union of the reaches of the operations after it.
    const auto Expected = [](const TDrawRecord& Record, const TScale& Scale) {
        TDeviceRect Drawn;
        for (std::size_t K = 1; K < Record.Ops().size(); ++K)
            Include(Drawn, Record.Ops()[K].Reach(Scale));
        return Drawn;
    };
    const TSize Area{90, 70};
    const double Ratios[] = {1.0, 1.5, 2.0};
    for (const double DrawnAt : Ratios)
        for (const double ThenAt : Ratios)
            for (const bool Flatten : {false, true}) {
                SCOPED_TRACE(testing::Message() << DrawnAt << " then " << ThenAt << (Flatten ? ", flattened" : ""));
                TDrawRecord Record;
                Record.Fill({0, 0, Area.Width, Area.Height}, Paper, Area, TScale(DrawnAt));
                Record.Line({5, 7}, {40, 12}, Ink, 1, Area, TScale(DrawnAt));
                Record.Fill({60, 50, 10, 10}, Ink, Area, TScale(DrawnAt));
                Record.Line({80, 3}, {30, 66}, Ink, 3, Area, TScale(ThenAt));
                for (std::size_t K = Flatten ? Record.Ops().size() : TDrawRecord::Cap; K <= TDrawRecord::Cap; ++K)
                    Record.Line({1, 1}, {2, 60}, Ink, 1, Area, TScale(ThenAt));
                for (const double Asked : Ratios) {
                    EXPECT_EQ(Record.DrawnOnFirst(TScale(Asked)), Expected(Record, TScale(Asked))) << "at " << Asked;
                }
            }
}

TEST(DrawRecord, ALineIsKeptWhereItPassesWithinItsPensWidthOfTheAreaAndAsksForItsReach)
{
    // One pixel wide at a ratio of 1, the drawing's own lines, and others,
    // just inside and just outside that distance of each edge, and with ends
    // as far out as 32 bits go.
    constexpr int Min = std::numeric_limits<int>::min(), Max = std::numeric_limits<int>::max();
    struct Case {
        TPoint From, To;
        int Width;
        double Ratio;
        TSize Area;
        bool Kept;
    };
    const TSize A{100, 80};
    const Case Cases[] = {
        {{-1, 10}, {-1, 50}, 1, 1.0, A, true},     {{-2, 10}, {-2, 50}, 1, 1.0, A, false},
        {{100, 10}, {100, 50}, 1, 1.0, A, true},   {{101, 10}, {101, 50}, 1, 1.0, A, false},
        {{10, -1}, {50, -1}, 1, 1.0, A, true},     {{10, -2}, {50, -2}, 1, 1.0, A, false},
        {{50, 80}, {10, 80}, 1, 1.0, A, true},     {{50, 81}, {10, 81}, 1, 1.0, A, false},
        {{Min, Min}, {Max, Max}, 1, 1.0, A, true}, {{Max, 0}, {Max, 79}, 1, 1.0, A, false},
        {{Min, 0}, {Min, 79}, 1, 1.0, A, false},   {{20, 20}, {20, 20}, 1, 1.0, {0, 80}, false},
        {{-2, 10}, {-2, 50}, 2, 1.0, A, true},     {{-3, 10}, {-3, 50}, 2, 1.0, A, false},
        {{-1, 10}, {-1, 50}, 1, 1.5, A, true},     {{-2, 10}, {-2, 50}, 1, 1.5, A, false},
        {{Max, Min}, {Min, Max}, 1, 2.0, A, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << "line " << (&C - Cases));
        const TScale Scale(C.Ratio);
        TDrawRecord Record;
        Record.Fill({0, 0, C.Area.Width, C.Area.Height}, Paper, C.Area, Scale);
        const TDeviceRect Changed = Record.Line(C.From, C.To, Ink, C.Width, C.Area, Scale);
        EXPECT_EQ(Record.Ops().size(), C.Kept ? 2u : 1u);
        EXPECT_EQ(Changed, C.Kept ? DeviceReach(C.From, C.To, C.Width, C.Area, Scale) : TDeviceRect{});
        EXPECT_EQ(Record.DrawnOnFirst(Scale), Changed);
    }
}

TEST(DrawRecord, APenNarrowerThanOnePixelDrawsAndAsksAsOneDoes)
{
    // The canvas never hands the record such a pen; the record still draws
    // it as one pixel wide, at every ratio, and not as the drawing's own
    // thin lines where the ratio is not 1.
    for (const double Ratio : {1.0, 1.5, 2.0}) {
        const TScale Scale(Ratio);
        const int Size = static_cast<int>(Scale.Edge(40));
        TDrawRecord One;
        One.Fill({0, 0, 40, 40}, Paper, {40, 40}, Scale);
        const TDeviceRect Asked = One.Line({3, 5}, {36, 30}, Ink, 1, {40, 40}, Scale);
        DeviceImage Want(Size, Size);
        ReplayInto(One, Scale, {0, 0, Size, Size}, {40, 40}, Want);
        for (const int Width : {0, -3}) {
            SCOPED_TRACE(testing::Message() << "ratio " << Ratio << ", width " << Width);
            TDrawRecord Narrow;
            Narrow.Fill({0, 0, 40, 40}, Paper, {40, 40}, Scale);
            EXPECT_EQ(Narrow.Line({3, 5}, {36, 30}, Ink, Width, {40, 40}, Scale), Asked);
            DeviceImage Got(Size, Size);
            ReplayInto(Narrow, Scale, {0, 0, Size, Size}, {40, 40}, Got);
            EXPECT_EQ(Got.Pixels, Want.Pixels);
            EXPECT_EQ(Got.Outside, 0);
        }
    }
}
