// The precision in which the wireframe carries its arithmetic between stores:
// x87 extended, a 64-bit mantissa rounded to nearest even. Pictures depend on
// it: at some sizes a coordinate that lands near a half rounds the other way
// when carried in double.
#pragma once

#include <cstdint>
#include <limits>

#if __LDBL_MANT_DIG__ == 64
#include <cmath>
#else
#include <boost/multiprecision/cpp_bin_float.hpp>
#endif

namespace Wireframe {

#if __LDBL_MANT_DIG__ == 64

// 64-bit Linux and 32-bit Windows on x86: the unit's own long double.
using Extended = long double;

// A constant given by its decimal digits, rounded once to Extended.
#define FRUSTUM_EXTENDED(Digits) Digits##L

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

#else

// Elsewhere (WebAssembly, 64-bit ARM) long double is not x87's: a number of
// x87's 64-bit mantissa and exponent range, rounding to nearest even.
using Extended = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<64, boost::multiprecision::digit_base_2, void, std::int16_t, -16382, 16383>,
    boost::multiprecision::et_off>;

// A constant given by its decimal digits, rounded once to Extended from the
// same digits as on x87.
#define FRUSTUM_EXTENDED(Digits) ::Wireframe::Extended(#Digits)

// Value divided by 4, which is exact: the exponent less two, at no cost.
inline Extended Quarter(const Extended& Value)
{
    return boost::multiprecision::ldexp(Value, -2);
}

inline std::int64_t RoundToInteger(const Extended& Value)
{
    const Extended Floor = boost::multiprecision::floor(Value);
    const Extended Fraction = Value - Floor;
    std::int64_t Result = static_cast<std::int64_t>(Floor);
    if (Fraction > Extended(0.5) || (Fraction == Extended(0.5) && (Result & 1) != 0)) ++Result;
    return Result;
}

#endif

static_assert(std::numeric_limits<Extended>::digits == 64, "the wireframe needs a 64-bit mantissa");

} // namespace Wireframe
