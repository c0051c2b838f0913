// A number with x87 extended's 64-bit mantissa, in integer arithmetic, for
// the builds whose long double is not x87's (WebAssembly, 64-bit ARM). Each
// sum, difference, product and quotient is the exact result rounded once to
// 64 bits, to nearest, halves to even, as the x87 unit rounds at its full
// precision; a double converts to it exactly and back with one rounding to
// 53 bits. The core's values are finite and far inside both types' ranges;
// a quotient by zero, or anything made from one, is not a number.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#ifndef __SIZEOF_INT128__
#error "the 64-bit mantissa's arithmetic needs the compiler's 128-bit integers"
#endif

namespace Wireframe {

class SoftExtended {
  public:
    constexpr SoftExtended() = default;

    // Exactly the double's value.
    SoftExtended(double Value)
    {
        std::uint64_t Bits;
        std::memcpy(&Bits, &Value, sizeof Bits);
        FNegative = (Bits >> 63) != 0;
        const int Biased = static_cast<int>((Bits >> 52) & 0x7FF);
        const std::uint64_t Fraction = Bits & ((std::uint64_t{1} << 52) - 1);
        if (Biased == 0x7FF) {
            FInvalid = true;
        } else if (Biased != 0) {
            Set(Fraction | (std::uint64_t{1} << 52), Biased - 1075);
        } else if (Fraction != 0) {
            Set(Fraction, -1074);
        }
    }

    // Mantissa times 2 to the power Exponent, exactly.
    static SoftExtended FromBits(std::uint64_t Mantissa, int Exponent)
    {
        SoftExtended Result;
        if (Mantissa != 0) Result.Set(Mantissa, Exponent);
        return Result;
    }

    // Rounded once to 53 bits, to nearest, halves to even.
    explicit operator double() const
    {
        if (FInvalid) return std::numeric_limits<double>::quiet_NaN();
        double Magnitude = 0.0;
        if (FMantissa != 0) {
            // The mantissa's top bit weighs 2 to the power Top.
            const int Top = FExponent + 63;
            // Below double's smallest normal exponent fewer bits are kept.
            const int Dropped = Top >= -1022 ? 11 : 11 + (-1022 - Top);
            if (Top > 1023) {
                Magnitude = std::numeric_limits<double>::infinity();
            } else if (Dropped < 66) {
                const std::uint64_t Kept = ShiftRounded(FMantissa, Dropped, false);
                // Kept has at most 54 bits, so the scaling is exact.
                Magnitude = std::ldexp(static_cast<double>(Kept), FExponent + Dropped);
            }
        }
        return FNegative ? -Magnitude : Magnitude;
    }

    SoftExtended operator-() const
    {
        SoftExtended Result = *this;
        Result.FNegative = !FNegative;
        return Result;
    }

    friend SoftExtended operator+(const SoftExtended& Left, const SoftExtended& Right)
    {
        return Sum(Left, Right, Right.FNegative);
    }

    friend SoftExtended operator-(const SoftExtended& Left, const SoftExtended& Right)
    {
        return Sum(Left, Right, !Right.FNegative);
    }

    friend SoftExtended operator*(const SoftExtended& Left, const SoftExtended& Right)
    {
        SoftExtended Result;
        Result.FNegative = Left.FNegative != Right.FNegative;
        Result.FInvalid = Left.FInvalid || Right.FInvalid;
        if (Result.FInvalid || Left.FMantissa == 0 || Right.FMantissa == 0) return Result;
        Result.SetRounded(static_cast<Wide>(Left.FMantissa) * Right.FMantissa, Left.FExponent + Right.FExponent, false);
        return Result;
    }

    friend SoftExtended operator/(const SoftExtended& Left, const SoftExtended& Right)
    {
        SoftExtended Result;
        Result.FNegative = Left.FNegative != Right.FNegative;
        Result.FInvalid = Left.FInvalid || Right.FInvalid || Right.FMantissa == 0;
        if (Result.FInvalid || Left.FMantissa == 0) return Result;
        // Both mantissas lie in [2^63, 2^64): the quotient of the left one
        // moved up by 65 bits has 65 or 66 bits, one more than rounding needs
        // besides the remainder's sticky bit.
        const Wide Numerator = static_cast<Wide>(Left.FMantissa) << 64;
        Wide Quotient = Numerator / Right.FMantissa;
        Wide Remainder = Numerator % Right.FMantissa;
        Remainder <<= 1;
        Quotient <<= 1;
        if (Remainder >= Right.FMantissa) {
            Quotient |= 1;
            Remainder -= Right.FMantissa;
        }
        Result.SetRounded(Quotient, Left.FExponent - Right.FExponent - 65, Remainder != 0);
        return Result;
    }

    // Rounded to the nearest integer, halves to even; where that does not
    // fit in 64 bits, or for what is not a number, the x87 unit's
    // "integer indefinite", the smallest 64-bit integer.
    std::int64_t RoundToInteger() const
    {
        constexpr std::int64_t Indefinite = std::numeric_limits<std::int64_t>::min();
        if (FInvalid) return Indefinite;
        if (FMantissa == 0) return 0;
        std::uint64_t Magnitude;
        if (FExponent >= 0) {
            if (FExponent > 0) return Indefinite;
            Magnitude = FMantissa;
        } else {
            Magnitude = -FExponent < 66 ? ShiftRounded(FMantissa, -FExponent, false) : 0;
        }
        constexpr std::uint64_t Limit = std::uint64_t{1} << 63;
        if (FNegative) {
            if (Magnitude > Limit) return Indefinite;
            return static_cast<std::int64_t>(~Magnitude + 1);
        }
        if (Magnitude >= Limit) return Indefinite;
        return static_cast<std::int64_t>(Magnitude);
    }

    // The same number, the sign of a zero included.
    friend bool operator==(const SoftExtended&, const SoftExtended&) = default;

  private:
    __extension__ typedef unsigned __int128 Wide;

    // Value shifted right by Shift bits (1 to 65), rounded to nearest, halves
    // to even; Sticky says that something nonzero lies below Value's bits.
    template <typename Unsigned> static Unsigned ShiftRounded(Unsigned Value, int Shift, bool Sticky)
    {
        constexpr int Bits = static_cast<int>(sizeof(Unsigned)) * 8;
        // Below half of the lowest kept bit's weight.
        if (Shift > Bits) return 0;
        const Unsigned Half = Unsigned{1} << (Shift - 1);
        const Unsigned Kept = Shift == Bits ? 0 : Value >> Shift;
        const Unsigned Rest = Shift == Bits ? Value : Value & ((Unsigned{1} << Shift) - 1);
        const bool Up = Rest > Half || (Rest == Half && (Sticky || (Kept & 1) != 0));
        return Kept + (Up ? 1 : 0);
    }

    // Mantissa (nonzero, up to 64 bits) times 2 to the power Exponent,
    // exactly.
    void Set(std::uint64_t Mantissa, int Exponent)
    {
        const int Shift = std::countl_zero(Mantissa);
        FMantissa = Mantissa << Shift;
        FExponent = Exponent - Shift;
    }

    // Value (nonzero) times 2 to the power Exponent, rounded once to 64 bits.
    void SetRounded(Wide Value, int Exponent, bool Sticky)
    {
        const auto High = static_cast<std::uint64_t>(Value >> 64);
        const int Length =
            High != 0 ? 128 - std::countl_zero(High) : 64 - std::countl_zero(static_cast<std::uint64_t>(Value));
        if (Length <= 64) {
            Set(static_cast<std::uint64_t>(Value), Exponent);
            return;
        }
        const int Shift = Length - 64;
        const Wide Rounded = ShiftRounded(Value, Shift, Sticky);
        // Rounding up may carry into a 65th bit, leaving 2^64, which halves
        // exactly.
        if ((Rounded >> 64) != 0) {
            Set(static_cast<std::uint64_t>(Rounded >> 1), Exponent + Shift + 1);
        } else {
            Set(static_cast<std::uint64_t>(Rounded), Exponent + Shift);
        }
    }

    // Left plus Right, with Right's sign taken as RightNegative.
    static SoftExtended Sum(const SoftExtended& Left, const SoftExtended& Right, bool RightNegative)
    {
        SoftExtended Result;
        if (Left.FInvalid || Right.FInvalid) {
            Result.FInvalid = true;
            return Result;
        }
        if (Right.FMantissa == 0) {
            Result = Left;
            // Zeros of opposite signs sum to +0.
            if (Left.FMantissa == 0 && Left.FNegative != RightNegative) Result.FNegative = false;
            return Result;
        }
        if (Left.FMantissa == 0) {
            Result = Right;
            Result.FNegative = RightNegative;
            return Result;
        }
        // Large is the one of greater magnitude.
        const bool LeftLarger =
            Left.FExponent != Right.FExponent ? Left.FExponent > Right.FExponent : Left.FMantissa >= Right.FMantissa;
        const SoftExtended& Large = LeftLarger ? Left : Right;
        const SoftExtended& Small = LeftLarger ? Right : Left;
        const bool LargeNegative = LeftLarger ? Left.FNegative : RightNegative;
        const bool SmallNegative = LeftLarger ? RightNegative : Left.FNegative;
        // Both in units of 2 to the power of (Large's exponent - 63): the top
        // bit at 126 leaves room for a carry, and 63 bits below the mantissa
        // keep what rounding needs, with the rest of Small as a sticky bit.
        const Wide LargeValue = static_cast<Wide>(Large.FMantissa) << 63;
        const int Distance = Large.FExponent - Small.FExponent;
        Wide SmallValue = 0;
        bool Lost = true;
        if (Distance < 127) {
            const Wide Full = static_cast<Wide>(Small.FMantissa) << 63;
            SmallValue = Full >> Distance;
            Lost = (SmallValue << Distance) != Full;
        }
        // What was lost of Small stands as a 1 below every kept bit, which
        // rounds a sum or a difference as the exact one would.
        if (Lost) SmallValue |= 1;
        const Wide Value = LargeNegative == SmallNegative ? LargeValue + SmallValue : LargeValue - SmallValue;
        if (Value == 0) return Result; // x - x is +0
        Result.FNegative = LargeNegative;
        Result.SetRounded(Value, Large.FExponent - 63, false);
        return Result;
    }

    // The value is FMantissa times 2 to the power FExponent, with FMantissa's
    // top bit set, or zero where FMantissa is 0; signed zeros as in IEEE.
    std::uint64_t FMantissa = 0;
    int FExponent = 0;
    bool FNegative = false;
    bool FInvalid = false;
};

} // namespace Wireframe
