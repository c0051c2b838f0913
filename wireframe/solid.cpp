#include "wireframe/solid.h"

#include "wireframe/extended.h"
#include "wireframe/precision.h"

namespace Wireframe {

double VertexX[VertexCount];
double VertexY[VertexCount];
double VertexZ[VertexCount];

namespace {

struct Vertex {
    double X, Y, Z;
};

// Front square (side 2, depth 1), then the back square (side 1, depth 3),
// both with the corners in the order (-,-), (+,-), (+,+), (-,+).
constexpr Vertex InitialPose[VertexCount] = {
    {-1.0, -1.0, 1.0}, {1.0, -1.0, 1.0}, {1.0, 1.0, 1.0}, {-1.0, 1.0, 1.0},
    {-0.5, -0.5, 3.0}, {0.5, -0.5, 3.0}, {0.5, 0.5, 3.0}, {-0.5, 0.5, 3.0},
};

// The rotation by +12 degrees about (1, 1, 1)/sqrt(3), to ten decimal places.
// These are fixed constants: never derived from an angle, never renormalised,
// so the small excess turn accumulates from press to press as it should.
const Extended A = FRUSTUM_EXTENDED(0.9854317338);
const Extended B = FRUSTUM_EXTENDED(0.1127537376);
const Extended C = FRUSTUM_EXTENDED(0.1273220038);

// Depth of the rotation centre; x and y are turned as they are.
const Extended CentreZ = FRUSTUM_EXTENDED(2.0);

} // namespace

void SetInitialPose()
{
    for (int I = 0; I < VertexCount; ++I) {
        VertexX[I] = InitialPose[I].X;
        VertexY[I] = InitialPose[I].Y;
        VertexZ[I] = InitialPose[I].Z;
    }
}

void RotateSolid()
{
    const ExtendedPrecision Precision;
    // Three passes, each finished for all vertices before the next begins;
    // every value is rounded to a double only where it is stored.
    for (int I = 0; I < VertexCount; ++I)
        VertexZ[I] = static_cast<double>(Extended{VertexZ[I]} - CentreZ);

    for (int I = 0; I < VertexCount; ++I) {
        const Extended X = VertexX[I];
        const Extended Y = VertexY[I];
        const Extended Z = VertexZ[I];
        const Extended NewX = X * A - Y * B + Z * C;
        const Extended NewY = X * C + Y * A - Z * B;
        const Extended NewZ = X * -B + Y * C + Z * A;
        VertexX[I] = static_cast<double>(NewX);
        VertexY[I] = static_cast<double>(NewY);
        VertexZ[I] = static_cast<double>(NewZ);
    }

    for (int I = 0; I < VertexCount; ++I)
        VertexZ[I] = static_cast<double>(CentreZ + Extended{VertexZ[I]});
}

} // namespace Wireframe
