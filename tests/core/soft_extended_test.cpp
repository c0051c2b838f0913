// The 64-bit mantissa in integer arithmetic against the x87 unit itself:
// every sum, difference, product, quotient, conversion and rounding to an
// integer the same, bit for bit, over operands chosen where rounding is
// hard and over many drawn at random.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "wireframe/precision.h"
#ifdef __SIZEOF_INT128__
#include "wireframe/soft_extended.h"
#endif

// The type serves where long double is not x87's; it is held to the unit
// wherever both are there (not on 32-bit Windows, with no 128-bit integers).
#if __LDBL_MANT_DIG__ == 64 && defined(__SIZEOF_INT128__)
#define FRUSTUM_BOTH_TYPES 1
#endif

namespace {

#ifdef __SIZEOF_INT128__
using Wireframe::SoftExtended;
#endif

#ifdef FRUSTUM_BOTH_TYPES

// One operand in both forms: Mantissa times 2 to the power Exponent.
struct Operand {
    std::uint64_t Mantissa;
    int Exponent;
    bool Negative;
    SoftExtended Soft() const
    {
        const SoftExtended Value = SoftExtended::FromBits(Mantissa, Exponent);
        return Negative ? -Value : Value;
    }
    long double Unit() const
    {
        const long double Value = std::ldexp(static_cast<long double>(Mantissa), Exponent);
        return Negative ? -Value : Value;
    }
};

// The unit's result in the soft form, exactly; it is always within range.
SoftExtended FromUnit(long double Value)
{
    if (Value == 0) return std::signbit(Value) ? -SoftExtended(0.0) : SoftExtended(0.0);
    int Exponent;
    const long double Fraction = std::frexp(std::fabs(Value), &Exponent);
    const auto Mantissa = static_cast<std::uint64_t>(std::ldexp(Fraction, 64));
    const SoftExtended Result = SoftExtended::FromBits(Mantissa, Exponent - 64);
    return Value < 0 ? -Result : Result;
}

std::uint64_t DoubleBits(double Value)
{
    std::uint64_t Bits;
    std::memcpy(&Bits, &Value, sizeof Bits);
    return Bits;
}

// Where rounding is hard: halves and near-halves of the last bit, full and
// single-bit mantissas, zeros of both signs, operands far apart, and
// differences that cancel all but a few bits.
std::vector<Operand> HardOperands()
{
    const std::uint64_t Top = std::uint64_t{1} << 63;
    const std::uint64_t Mantissas[] = {0,
                                       1,
                                       3,
                                       Top,
                                       Top + 1,
                                       Top + 2,
                                       Top + 0x400,
                                       Top + 0x3FF,
                                       Top + 0x401,
                                       Top + 0xC00,
                                       ~std::uint64_t{0},
                                       ~std::uint64_t{0} - 1,
                                       0xFC45410D1C905CEF,
                                       0xE6EB6E7BF33B578C,
                                       0xAAAAAAAAAAAAAAAB};
    const int Exponents[] = {-64, -63, -62, -1, 0, -128, -130, -200, -1100, 3};
    std::vector<Operand> Operands;
    for (const std::uint64_t Mantissa : Mantissas)
        for (const int Exponent : Exponents)
            for (const bool Negative : {false, true})
                Operands.push_back({Mantissa, Exponent, Negative});
    return Operands;
}

// A run of operands drawn with a fixed seed: full mantissas whose exponents
// lie close, so that sums cancel and carry, and far, so that they round.
std::vector<Operand> DrawnOperands(int Count)
{
    std::mt19937_64 Draw(20261224);
    std::vector<Operand> Operands;
    for (int I = 0; I < Count; ++I) {
        const std::uint64_t Mantissa = Draw() | (std::uint64_t{1} << 63);
        const int Exponent = -64 - static_cast<int>(Draw() % 140);
        Operands.push_back({Mantissa >> (Draw() % 4 == 0 ? Draw() % 64 : 0), Exponent, (Draw() & 1) != 0});
    }
    return Operands;
}

void ExpectSame(const Operand& Left, const Operand& Right)
{
    SCOPED_TRACE(testing::Message() << std::hex << Left.Mantissa << "p" << std::dec << Left.Exponent << " " << std::hex
                                    << Right.Mantissa << "p" << std::dec << Right.Exponent);
    const long double L = Left.Unit(), R = Right.Unit();
    const SoftExtended SL = Left.Soft(), SR = Right.Soft();
    EXPECT_TRUE(SL + SR == FromUnit(L + R)) << "sum";
    EXPECT_TRUE(SL - SR == FromUnit(L - R)) << "difference";
    EXPECT_TRUE(SL * SR == FromUnit(L * R)) << "product";
    if (R != 0) {
        EXPECT_TRUE(SL / SR == FromUnit(L / R)) << "quotient";
    }
}

void ExpectSameAlone(const Operand& Value)
{
    SCOPED_TRACE(testing::Message() << std::hex << Value.Mantissa << "p" << std::dec << Value.Exponent);
    EXPECT_EQ(DoubleBits(static_cast<double>(Value.Soft())), DoubleBits(static_cast<double>(Value.Unit())));
    // The unit's integer is kept before it is compared: out of range it is the
    // indefinite integer, which the compiler must not assume away.
    const volatile long long Unit = std::llrint(Value.Unit());
    EXPECT_EQ(Value.Soft().RoundToInteger(), static_cast<long long>(Unit));
}

TEST(SoftExtended, AgreesWithTheUnitWhereRoundingIsHard)
{
    const Wireframe::ExtendedPrecision Precision;
    const std::vector<Operand> Operands = HardOperands();
    for (const Operand& Left : Operands) {
        ExpectSameAlone(Left);
        for (const Operand& Right : Operands)
            ExpectSame(Left, Right);
    }
}

TEST(SoftExtended, AgreesWithTheUnitOverDrawnOperands)
{
    const Wireframe::ExtendedPrecision Precision;
    const std::vector<Operand> Operands = DrawnOperands(2000);
    for (std::size_t I = 0; I < Operands.size(); ++I) {
        ExpectSameAlone(Operands[I]);
        ExpectSame(Operands[I], Operands[(I * 7919 + 1) % Operands.size()]);
        ExpectSame(Operands[I], Operands[I ^ 1]);
    }
}

TEST(SoftExtended, ConvertsDoublesExactlyAndRoundsIntegersAsTheUnit)
{
    const Wireframe::ExtendedPrecision Precision;
    // Halves round to even, both ways, and what does not fit is the unit's
    // integer indefinite.
    const double Values[] = {0.0,
                             -0.0,
                             0.5,
                             1.5,
                             2.5,
                             -0.5,
                             -1.5,
                             -2.5,
                             0.49999999999999994,
                             1e-310,
                             -1e-310,
                             4.9e-324,
                             1e300,
                             -1e300,
                             9.2233720368547758e18,
                             -9.2233720368547758e18,
                             1.8446744073709552e19};
    for (const double Value : Values) {
        SCOPED_TRACE(Value);
        const SoftExtended Soft(Value);
        EXPECT_EQ(DoubleBits(static_cast<double>(Soft)), DoubleBits(Value));
        EXPECT_EQ(Soft.RoundToInteger(), std::llrint(static_cast<long double>(Value)));
    }
}

#else

TEST(SoftExtended, AgreesWithTheUnitWhereRoundingIsHard)
{
    GTEST_SKIP() << "this processor has not both the x87 unit and 128-bit integers";
}

#endif

#ifdef __SIZEOF_INT128__

TEST(SoftExtended, AQuotientByZeroIsNotANumberAndRoundsToTheIndefiniteInteger)
{
    const SoftExtended NotANumber = SoftExtended(1.0) / SoftExtended(0.0);
    EXPECT_TRUE(std::isnan(static_cast<double>(NotANumber)));
    EXPECT_TRUE(std::isnan(static_cast<double>(NotANumber * SoftExtended(2.0) + SoftExtended(1.0))));
    EXPECT_EQ(NotANumber.RoundToInteger(), INT64_MIN);
}

#endif

} // namespace
