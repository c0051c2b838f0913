/*
 * Checks the points that the solid's vertices project to, then the pen calls that draw it. The
 * pose lives in one global store that SetInitialPose resets and RotateSolid turns, so each test
 * sets its pose before it projects or draws. Literal points pin ProjectVertex first; the drawing
 * tests then use it, or a second drawing, as their reference. DrawSolid paints into a
 * RecordingSurface, whose log gives the calls in order.
 */
#include "wireframe/drawing.h"

#include <bit>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "recording_surface.h"
#include "wireframe/solid.h"

namespace Wireframe {
// Found by argument-dependent lookup from inside GoogleTest's comparisons.
bool operator==(const PixelPoint& L, const PixelPoint& R)
{
    return L.X == R.X && L.Y == R.Y;
}
void PrintTo(const PixelPoint& P, std::ostream* Out)
{
    *Out << '(' << P.X << ", " << P.Y << ')';
}
} // namespace Wireframe

using namespace Wireframe;
using Testing::Call;
using Testing::Operation;
using Testing::RecordingSurface;

namespace {

using Points = std::vector<PixelPoint>;

Points Projected(std::int32_t S)
{
    Points P;
    for (int I = 0; I < VertexCount; ++I)
        P.push_back(ProjectVertex(I, S));
    return P;
}

// Starts from the initial pose, not the current one, so the result depends on Steps alone and not
// on which tests ran before.
void PoseAfter(int Steps)
{
    SetInitialPose();
    for (int K = 0; K < Steps; ++K)
        RotateSolid();
}

// Every coordinate of the store, bit for bit.
std::vector<std::uint64_t> StoreBits()
{
    // Comparing bits rather than doubles also tells 0.0 from -0.0, which compare equal as numbers.
    std::vector<std::uint64_t> Bits;
    for (const double* Axis : {VertexX, VertexY, VertexZ})
        for (int I = 0; I < VertexCount; ++I)
            Bits.push_back(std::bit_cast<std::uint64_t>(Axis[I]));
    return Bits;
}

std::vector<Operation> Drawn(std::int32_t W, std::int32_t H)
{
    // The pen operations leave out the two size reads, so drawings on surfaces of different sizes
    // can be compared.
    RecordingSurface Surface(W, H);
    DrawSolid(Surface);
    return Surface.PenOperations();
}

} // namespace

TEST(Projection, GivenPointListsForTheStartUpSizeAndForSizesWithRemainderTwo)
{
    struct Case {
        int Steps;
        std::int32_t S;
        Points Expected;
    };
    // Thirty presses make a whole turn: 30 and 3000 must repeat the points of 0, and 31 those of
    // 1. Drift that built up from press to press would show at 3000.
    const Case Cases[] = {
        {0, 360, {{90, 90}, {270, 90}, {270, 270}, {90, 270}, {165, 165}, {195, 165}, {195, 195}, {165, 195}}},
        {1, 360, {{90, 90}, {293, 93}, {245, 287}, {92, 250}, {171, 160}, {201, 163}, {197, 193}, {168, 189}}},
        {30, 360, {{90, 90}, {270, 90}, {270, 270}, {90, 270}, {165, 165}, {195, 165}, {195, 195}, {165, 195}}},
        {31, 360, {{90, 90}, {293, 93}, {245, 287}, {92, 250}, {171, 160}, {201, 163}, {197, 193}, {168, 189}}},
        {3000, 360, {{90, 90}, {270, 90}, {270, 270}, {90, 270}, {165, 165}, {195, 165}, {195, 195}, {165, 195}}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Steps << " steps, s = " << C.S);
        PoseAfter(C.Steps);
        EXPECT_EQ(Projected(C.S), C.Expected);
    }
}

TEST(Projection, HalvesGoToTheEvenNeighbour)
{
    struct Case {
        int Steps;
        std::int32_t S;
        int Vertex;
        PixelPoint Expected;
    };
    // A quarter of 362 is 90.5 and goes down to 90, a quarter of 366 is 91.5 and goes up to 92, so
    // rounding halves in one direction fails a row. Vertex 1 starts at (3s/4, s/4), which is
    // (271.5, 90.5) at 362 and gives (272, 90).
    const Case Cases[] = {
        // Vertex 0 projects to exactly s/4 on every press.
        {0, 362, 0, {90, 90}},
        {7, 362, 0, {90, 90}},
        {1, 366, 0, {92, 92}},
        {1, 6, 0, {2, 2}},
        {1, 2, 0, {0, 0}},
        // Corners of the front square sit on exact halves only in the
        // initial pose; after a turn they lie a little off.
        {0, 362, 1, {272, 90}},
        {30, 362, 1, {272, 91}},
        // 0.5/3 in extended precision lands above the half at this size.
        {0, 396, 7, {182, 215}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Steps << " steps, s = " << C.S << ", vertex " << C.Vertex);
        PoseAfter(C.Steps);
        EXPECT_EQ(ProjectVertex(C.Vertex, C.S), C.Expected);
    }
}

TEST(Projection, ZeroFitSizePutsEveryPointAtTheOrigin)
{
    PoseAfter(4);
    for (const PixelPoint& P : Projected(0))
        EXPECT_EQ(P, (PixelPoint{0, 0}));
}

TEST(Projection, PointsStayWithinTheBoxInEveryPose)
{
    SetInitialPose();
    // Press 30 brings the start-up picture back, so the loop covers the whole turn. The lower
    // bound 90 is 360/4, where vertex 0 stays.
    for (int K = 1; K <= 30; ++K) {
        RotateSolid();
        for (const PixelPoint& P : Projected(360)) {
            ASSERT_GE(P.X, 90) << "press " << K;
            ASSERT_LE(P.X, 330) << "press " << K;
            ASSERT_GE(P.Y, 90) << "press " << K;
            ASSERT_LE(P.Y, 330) << "press " << K;
        }
    }
}

TEST(Drawing, ReadsTheSizeOnceThenIssuesTheFourLoops)
{
    PoseAfter(1);
    RecordingSurface Surface(360, 360);
    DrawSolid(Surface);

    // Two size reads, then four loops of one move and four lines: 2 + 4 * 5 = 22. This must be an
    // ASSERT, since the lines below index into the log and would run past the end of a shorter
    // one.
    ASSERT_EQ(Surface.Log.size(), 22u);
    EXPECT_EQ(Surface.Log[0].Kind, Call::Width);
    EXPECT_EQ(Surface.Log[1].Kind, Call::Height);

    // The loops draw 16 lines for 12 edges: 3-0, 1-2, 5-6 and 4-7 each belong to two loops.
    const int Loops[4][5] = {{0, 1, 2, 3, 0}, {4, 5, 6, 7, 4}, {0, 4, 7, 3, 0}, {1, 2, 6, 5, 1}};
    std::vector<Operation> Expected;
    for (const auto& Loop : Loops)
        for (int K = 0; K < 5; ++K) {
            const PixelPoint P = ProjectVertex(Loop[K], 360);
            Expected.push_back({K == 0 ? Call::MovePen : Call::DrawLineTo, P.X, P.Y});
        }
    EXPECT_EQ(std::vector<Operation>(Surface.Log.begin() + 2, Surface.Log.end()), Expected);
}

TEST(Drawing, DrawsEveryEdgeOfTheSolid)
{
    // Distinct poses keep the twelve edges apart on screen.
    PoseAfter(1);
    const Points P = Projected(360);
    const std::vector<Operation> Ops = Drawn(360, 360);
    const int Edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                              {6, 7}, {7, 4}, {0, 4}, {3, 7}, {1, 5}, {2, 6}};
    for (const auto& Edge : Edges) {
        SCOPED_TRACE(testing::Message() << Edge[0] << "-" << Edge[1]);
        bool Found = false;
        // A line starts where the operation before it ended, be that a move or another line, so
        // the search begins at 1.
        for (std::size_t K = 1; K < Ops.size(); ++K) {
            if (Ops[K].Kind != Call::DrawLineTo) continue;
            const PixelPoint From{Ops[K - 1].X, Ops[K - 1].Y}, To{Ops[K].X, Ops[K].Y};
            // Either direction counts, as a loop may run against the order in the table: edge 3-7
            // is drawn from 7 to 3.
            const PixelPoint A = P[Edge[0]], B = P[Edge[1]];
            Found |= (From == A && To == B) || (From == B && To == A);
        }
        EXPECT_TRUE(Found);
    }
}

TEST(Drawing, FitSizeIsTheSmallerSideOfTheBox)
{
    struct Case {
        std::int32_t W, H, S;
    };
    const Case Cases[] = {
        {400, 360, 360}, {360, 400, 360}, {361, 361, 361}, {362, 1000, 362}, {0, 360, 0}, {360, 0, 0}, {0, 0, 0},
    };
    PoseAfter(2);
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.W << " x " << C.H);
        // Equal operations also mean that the picture is not centred in the longer side: 362 x
        // 1000 gives the same points as 362 x 362.
        EXPECT_EQ(Drawn(C.W, C.H), Drawn(C.S, C.S));
    }
}

TEST(Drawing, DoesNotTouchTheStore)
{
    PoseAfter(5);
    const std::vector<std::uint64_t> Before = StoreBits();
    RecordingSurface Surface(360, 360);
    DrawSolid(Surface);
    DrawSolid(Surface);
    EXPECT_EQ(StoreBits(), Before);
    // Both drawings go to one log, 20 pen operations each. The loop after this holds DrawSolid to
    // leaving the erasing to its caller.
    EXPECT_EQ(Surface.PenOperations().size(), 40u);
    for (const Operation& Op : Surface.Log)
        EXPECT_NE(Op.Kind, Call::EraseAll);
}
