#include "wireframe/solid.h"

#include <cstdint>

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

// The rotation by +12 degrees about (1, 1, 1)/sqrt(3), to ten decimal places:
// 0.9854317338, 0.1127537376 and 0.1273220038, each rounded once to the
// 64-bit mantissa and given by those bits, so that no build parses digits.
// These are fixed constants: never derived from an angle, never renormalised,
// so the small excess turn accumulates from press to press as it should.
struct ExtendedBits {
    std::uint64_t Mantissa;
    int Exponent;
};
constexpr ExtendedBits ABits{0xFC45410D1C905CEF, -64};
constexpr ExtendedBits BBits{0xE6EB6E7BF33B578C, -67};
constexpr ExtendedBits CBits{0x8260B309875C380C, -66};
#ifdef FRUSTUM_X87_EXTENDED
// Where the unit rounds the digits itself, the bits must be its rounding.
static_assert(ExtendedFromBits(ABits.Mantissa, ABits.Exponent) == 0.9854317338L);
static_assert(ExtendedFromBits(BBits.Mantissa, BBits.Exponent) == 0.1127537376L);
static_assert(ExtendedFromBits(CBits.Mantissa, CBits.Exponent) == 0.1273220038L);
#endif
const Extended A = ExtendedFromBits(ABits.Mantissa, ABits.Exponent);
const Extended B = ExtendedFromBits(BBits.Mantissa, BBits.Exponent);
const Extended C = ExtendedFromBits(CBits.Mantissa, CBits.Exponent);

// Depth of the rotation centre; x and y are turned as they are.
const Extended CentreZ = Extended{2.0};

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
