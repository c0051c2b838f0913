// The precision in which the wireframe carries its arithmetic between stores:
// x87 extended, a 64-bit mantissa rounded to nearest even. Pictures depend on
// it: at some sizes a coordinate that lands near a half rounds the other way
// when carried in double.
#pragma once

#include <cstdint>

#if __LDBL_MANT_DIG__ == 64
#include <cmath>
#include <limits>
#define FRUSTUM_X87_EXTENDED 1
#else
#include "wireframe/soft_extended.h"
#endif

namespace Wireframe {

#if __LDBL_MANT_DIG__ == 64

// 64-bit Linux and 32-bit Windows on x86: the unit's own long double.
using Extended = long double;

// Mantissa times 2 to the power Exponent, exactly; at compile time, so that
// the bits of a constant can be checked against its digits.
constexpr Extended ExtendedFromBits(std::uint64_t Mantissa, int Exponent)
{
    Extended Value = static_cast<Extended>(Mantissa);
    for (; Exponent < 0; ++Exponent)
        Value /= 2;
    for (; Exponent > 0; --Exponent)
        Value *= 2;
    return Value;
}

// Rounds to the nearest integer, halves to even, as the unit does in its
// default rounding mode, which the program never changes.
inline std::int64_t RoundToInteger(Extended Value)
{
    return std::llrint(Value);
}

// Value divided by 4, which is exact.
inline Extended Quarter(Extended Value)
{
    return Value / 4.0L;
}

static_assert(std::numeric_limits<Extended>::digits == 64, "the wireframe needs a 64-bit mantissa");

#else

// Elsewhere (WebAssembly, 64-bit ARM) long double is not x87's: a number of
// x87's 64-bit mantissa, rounding to nearest even, in integer arithmetic.
using Extended = SoftExtended;

inline Extended ExtendedFromBits(std::uint64_t Mantissa, int Exponent)
{
    return SoftExtended::FromBits(Mantissa, Exponent);
}

inline std::int64_t RoundToInteger(const Extended& Value)
{
    return Value.RoundToInteger();
}

// Value divided by 4, which is exact.
inline Extended Quarter(const Extended& Value)
{
    return Value * SoftExtended(0.25);
}

#endif

} // namespace Wireframe
