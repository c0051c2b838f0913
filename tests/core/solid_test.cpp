/*
 * Checks the solid's state at start, its initial pose and its turning in steps of about 12
 * degrees, against a table and against geometry. The pose lives in the global arrays VertexX,
 * VertexY and VertexZ, which the tests share. Each Rotation test therefore calls SetInitialPose
 * before it turns anything, and does not depend on what ran before it.
 */
#include "wireframe/solid.h"

#include <array>
#include <bit>
#include <cstdint>

#include <gtest/gtest.h>

using namespace Wireframe;

namespace {

struct Point {
    double X, Y, Z;
};

Point VertexAt(int I)
{
    return {VertexX[I], VertexY[I], VertexZ[I]};
}

// The store as it is before main runs: the store needs no initialiser of ours
// to be all zero at start.
const std::array<Point, VertexCount> StoreAtStart = [] {
    // A copy by value: other tests overwrite the arrays, and the zero test must still see what
    // they held at start.
    std::array<Point, VertexCount> Store{};
    for (int I = 0; I < VertexCount; ++I)
        Store[I] = VertexAt(I);
    return Store;
}();

constexpr Point Initial[VertexCount] = {
    {-1.0, -1.0, 1.0}, {1.0, -1.0, 1.0}, {1.0, 1.0, 1.0}, {-1.0, 1.0, 1.0},
    {-0.5, -0.5, 3.0}, {0.5, -0.5, 3.0}, {0.5, 0.5, 3.0}, {-0.5, 0.5, 3.0},
};

void Rotate(int Steps)
{
    for (int K = 0; K < Steps; ++K)
        RotateSolid();
}

// Comparing doubles takes -0.0 for 0.0; comparing their bits does not, so a zero of the wrong sign
// fails too.
std::uint64_t Bits(double Value)
{
    return std::bit_cast<std::uint64_t>(Value);
}

} // namespace

TEST(Store, IsAllZeroBeforeTheInitialPose)
{
    for (int I = 0; I < VertexCount; ++I) {
        SCOPED_TRACE(I);
        EXPECT_EQ(Bits(StoreAtStart[I].X), 0u);
        EXPECT_EQ(Bits(StoreAtStart[I].Y), 0u);
        EXPECT_EQ(Bits(StoreAtStart[I].Z), 0u);
    }
}

TEST(Store, InitialPoseIsTheTableBitForBitWhateverCameBefore)
{
    // 7.25 is nowhere in the table, so a coordinate that SetInitialPose left unwritten would show.
    for (int I = 0; I < VertexCount; ++I)
        VertexX[I] = VertexY[I] = VertexZ[I] = 7.25;
    SetInitialPose();
    for (int I = 0; I < VertexCount; ++I) {
        SCOPED_TRACE(I);
        EXPECT_EQ(Bits(VertexX[I]), Bits(Initial[I].X));
        EXPECT_EQ(Bits(VertexY[I]), Bits(Initial[I].Y));
        EXPECT_EQ(Bits(VertexZ[I]), Bits(Initial[I].Z));
    }
}

TEST(Rotation, OneStepMovesTheCornersAsTheMatrixSays)
{
    // The constants as the solid holds them, with the products and sums
    // carried in extended precision and rounded once where stored.
    const long double A = 0.9854317338L, B = 0.1127537376L, C = 0.1273220038L;
    SetInitialPose();
    RotateSolid();

    struct Case {
        int Vertex;
        long double X, Y, Z;
    };
    // Measured from (0, 0, 2), vertex 1 is (1, -1, -1), and the rows (A, -B, C), (C, A, -B), (-B,
    // C, A) take it to the sums below, with 2 added back to Z: about 0.7745. Vertex 0 is (-1, -1,
    // -1) there and stays, since A - B + C is 1.
    const Case Cases[] = {
        {0, -1.0L, -1.0L, 1.0L},
        {1, A + B - C, C - A + B, 2.0L - A - B - C},
        {3, -A - B - C, A + B - C, 2.0L - A + B + C},
    };
    for (const Case& Expected : Cases) {
        SCOPED_TRACE(Expected.Vertex);
        const Point P = VertexAt(Expected.Vertex);
        EXPECT_NEAR(P.X, static_cast<double>(Expected.X), 1e-15);
        EXPECT_NEAR(P.Y, static_cast<double>(Expected.Y), 1e-15);
        EXPECT_NEAR(P.Z, static_cast<double>(Expected.Z), 1e-15);
    }
}

TEST(Rotation, VertexZeroLiesOnTheAxisAndNeverMoves)
{
    SetInitialPose();
    for (int K = 1; K <= 300; ++K) {
        RotateSolid();
        ASSERT_EQ(Bits(VertexX[0]), Bits(-1.0)) << "after " << K << " steps";
        ASSERT_EQ(Bits(VertexY[0]), Bits(-1.0)) << "after " << K << " steps";
        ASSERT_EQ(Bits(VertexZ[0]), Bits(1.0)) << "after " << K << " steps";
    }
}

TEST(Rotation, WholeTurnsComeBackToTheInitialPose)
{
    struct Case {
        int Steps;
        double Tolerance;
    };
    // One turn and ten: error builds up from step to step, so the longer run is allowed ten times
    // as much.
    for (const Case Turn : {Case{30, 1e-8}, Case{300, 1e-7}}) {
        SCOPED_TRACE(Turn.Steps);
        SetInitialPose();
        Rotate(Turn.Steps);
        for (int I = 0; I < VertexCount; ++I) {
            SCOPED_TRACE(I);
            EXPECT_NEAR(VertexX[I], Initial[I].X, Turn.Tolerance);
            EXPECT_NEAR(VertexY[I], Initial[I].Y, Turn.Tolerance);
            EXPECT_NEAR(VertexZ[I], Initial[I].Z, Turn.Tolerance);
        }
    }
}

TEST(Rotation, AWholeTurnIsNotExactlyTheInitialPose)
{
    // The constants turn a little more than 12 degrees; nothing may snap the
    // pose back to the table after a turn.
    SetInitialPose();
    Rotate(30);
    // A pose snapped back to the table would pass the tolerances of the test above, but not this
    // exact comparison.
    EXPECT_NE(VertexX[1], 1.0);
}

TEST(Rotation, HalfTurnBringsVertexTwoDeepestAndVertexFourToTheFront)
{
    SetInitialPose();
    Rotate(15);
    // Measured from (0, 0, 2), vertex 2 is (1, 1, -1). Its part along the axis, 1/3 in depth,
    // stays, and the rest, -4/3, changes sign: 2 + 1/3 + 4/3 = 11/3. Vertex 4 has no part along
    // the axis, so 2 + 1 becomes 2 - 1.
    EXPECT_NEAR(VertexZ[2], 11.0 / 3.0, 1e-9);
    EXPECT_NEAR(VertexZ[4], 1.0, 1e-9);
    EXPECT_EQ(VertexZ[0], 1.0);
}

TEST(Rotation, DepthsStayInsideTheirBoundsOverAWholeTurn)
{
    SetInitialPose();
    double Nearest[VertexCount], Deepest[VertexCount];
    for (int I = 0; I < VertexCount; ++I)
        Nearest[I] = Deepest[I] = VertexZ[I];
    for (int K = 1; K <= 30; ++K) {
        RotateSolid();
        for (int I = 0; I < VertexCount; ++I) {
            ASSERT_GT(VertexZ[I], 1.0 / 3.0) << "vertex " << I << " at press " << K;
            ASSERT_LT(VertexZ[I], 11.0 / 3.0) << "vertex " << I << " at press " << K;
            if (VertexZ[I] < Nearest[I]) Nearest[I] = VertexZ[I];
            if (VertexZ[I] > Deepest[I]) Deepest[I] = VertexZ[I];
        }
    }
    // Vertex 1 comes nearest after 5 steps and vertex 3 after 25, both at 2 - 1/3 - 4/3 = 1/3.
    EXPECT_NEAR(Nearest[1], 1.0 / 3.0, 1e-9);
    EXPECT_NEAR(Nearest[3], 1.0 / 3.0, 1e-9);
    EXPECT_NEAR(Deepest[2], 11.0 / 3.0, 1e-9);
}
