#include "wireframe/drawing.h"

#include <cmath>

#include "wireframe/extended.h"
#include "wireframe/precision.h"
#include "wireframe/solid.h"

namespace Wireframe {

namespace {

// The low 32 bits of the 64-bit rounded value, halves to even in the FPU's
// default rounding mode, which the program never changes.
std::int32_t RoundToPixel(const Extended& Value)
{
    const std::int64_t Rounded = RoundToInteger(Value);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<unsigned long long>(Rounded)));
}

// Ratios from -2 to 2 map onto 0 to S; 0 maps onto the middle.
std::int32_t ScaleRatio(const Extended& Ratio, std::int32_t S)
{
    static const Extended Two = Extended{2.0};
    return RoundToPixel(Quarter((Ratio + Two) * static_cast<Extended>(S)));
}

// Four closed loops: front square, back square, and two sides; each loop
// starts with a pen move and goes through four more vertices.
constexpr int LoopCount = 4;
constexpr int LoopLength = 5;
constexpr int Loops[LoopCount][LoopLength] = {
    {0, 1, 2, 3, 0},
    {4, 5, 6, 7, 4},
    {0, 4, 7, 3, 0},
    {1, 2, 6, 5, 1},
};

PixelPoint Project(int I, std::int32_t S)
{
    const Extended Z = VertexZ[I];
    return {ScaleRatio(Extended{VertexX[I]} / Z, S), ScaleRatio(Extended{VertexY[I]} / Z, S)};
}

} // namespace

PixelPoint ProjectVertex(int I, std::int32_t S)
{
    const ExtendedPrecision Precision;
    return Project(I, S);
}

void DrawSolid(DrawingSurface& Surface)
{
    const std::int32_t Width = Surface.Width();
    const std::int32_t Height = Surface.Height();
    const std::int32_t S = Width < Height ? Width : Height;
    // Once for the whole drawing, not once a vertex.
    const ExtendedPrecision Precision;

    // Each vertex projected once, though the loops pass most of them twice.
    PixelPoint Points[VertexCount];
    for (int I = 0; I < VertexCount; ++I)
        Points[I] = Project(I, S);
    for (const auto& Loop : Loops) {
        Surface.MovePen(Points[Loop[0]].X, Points[Loop[0]].Y);
        for (int K = 1; K < LoopLength; ++K)
            Surface.DrawLineTo(Points[Loop[K]].X, Points[Loop[K]].Y);
    }
}

} // namespace Wireframe
