#include "ui/raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ui {

namespace {

using U64 = std::uint64_t;
using I64 = std::int64_t;

// (A * B + C) / Div and its remainder, where the product may need more than
// 64 bits; Div stays below 2^48, the quotient fits in 64 bits. The 32-bit
// Windows compiler has no 128-bit integer, so the product is kept in halves.
U64 WideMulAddDiv(U64 A, U64 B, U64 C, U64 Div, U64& Remainder)
{
    constexpr U64 Low32 = 0xFFFFFFFFu;
    const U64 P0 = (A & Low32) * (B & Low32), P1 = (A & Low32) * (B >> 32), P2 = (A >> 32) * (B & Low32),
              P3 = (A >> 32) * (B >> 32);
    const U64 Mid = (P0 >> 32) + (P1 & Low32) + (P2 & Low32);
    U64 Lo = (P0 & Low32) | (Mid << 32);
    U64 Hi = P3 + (P1 >> 32) + (P2 >> 32) + (Mid >> 32);
    Lo += C;
    if (Lo < C) ++Hi;
    if (Hi == 0) {
        Remainder = Lo % Div;
        return Lo / Div;
    }
    // Long division in 16-bit digits, most significant first.
    U64 Quotient = 0, Rest = 0;
    for (int Digit = 7; Digit >= 0; --Digit) {
        const U64 Word = Digit >= 4 ? Hi : Lo;
        Rest = (Rest << 16) | ((Word >> (16 * (Digit % 4))) & 0xFFFF);
        Quotient = (Quotient << 16) | (Rest / Div);
        Rest %= Div;
    }
    Remainder = Rest;
    return Quotient;
}

// The walk at a ratio of 1, one device pixel a step: Count + 1 pixels from
// Pixel on, each a step along the major axis from the one before and across
// too where a minor step is due, which is where Error, the walk's remainder
// less 2 * Major, reaches 0. Nothing here looks at a clip, so that all of it
// stays in registers. Four steps at a time, each pixel written at its
// distance along the major axis from the first of the four: the pointer
// moves along that axis once for the four, and across only at a minor step.
// Each step is inlined even in a build for size: as a call, with the
// remainder and the pointer in memory, the walk cost four times as much.
[[gnu::always_inline]] inline void Walk(std::uint32_t* Pixel, U64 Count, I64 Error, I64 Add, I64 Back,
                                        std::ptrdiff_t MajorStep, std::ptrdiff_t MinorStep, std::uint32_t Word)
{
    *Pixel = Word;
    const auto Step = [&](std::ptrdiff_t Along) __attribute__((always_inline)) {
        Error += Add;
        if (Error >= 0) {
            Error -= Back;
            Pixel += MinorStep;
        }
        Pixel[Along] = Word;
    };
    const std::ptrdiff_t Two = 2 * MajorStep, Three = 3 * MajorStep, Four = 4 * MajorStep;
    for (U64 Fours = Count / 4; Fours != 0; --Fours) {
        Step(MajorStep);
        Step(Two);
        Step(Three);
        Step(Four);
        Pixel += Four;
    }
    for (U64 Rest = Count % 4; Rest != 0; --Rest) {
        Pixel += MajorStep;
        Step(0);
    }
}

} // namespace

I64 TScale::LogicalAt(I64 D) const
{
    if (FRatio == 1.0) return D;
    I64 X = static_cast<I64>(std::floor((static_cast<double>(D) + 0.5) / FRatio));
    while (Edge(X) > D)
        --X;
    while (Edge(X + 1) <= D)
        ++X;
    return X;
}

int TScale::PenRun(int Width) const
{
    return std::max(1, EdgeInt(Width));
}

namespace {

// Any other line: one that may cross the clip, or at another ratio, or wider.
// Apart from the drawing's own case, which then needs none of its setting up.
[[gnu::noinline]] void ClippedLine(TPoint From, TPoint To, int Width, TColor Color, const TScale& Scale,
                                   const TDeviceRect& Clip, const TDeviceSurface& Surface)
{
    const bool XMajor = std::llabs(I64{To.X} - From.X) >= std::llabs(I64{To.Y} - From.Y);
    const I64 A0 = XMajor ? From.X : From.Y, A1 = XMajor ? To.X : To.Y;
    const I64 B0 = XMajor ? From.Y : From.X, B1 = XMajor ? To.Y : To.X;
    const U64 Major = static_cast<U64>(std::llabs(A1 - A0)), Minor = static_cast<U64>(std::llabs(B1 - B0));
    const I64 StepA = A1 >= A0 ? 1 : -1, StepB = B1 >= B0 ? 1 : -1;
    const int ClipA0 = XMajor ? Clip.Left : Clip.Top, ClipA1 = XMajor ? Clip.Right : Clip.Bottom;
    const int ClipB0 = XMajor ? Clip.Top : Clip.Left, ClipB1 = XMajor ? Clip.Bottom : Clip.Right;
    const int Run = Scale.PenRun(Width);

    // Only the logical steps whose device blocks meet the clip.
    const I64 Lo = std::max(Scale.LogicalAt(ClipA0), std::min(A0, A1));
    const I64 Hi = std::min(Scale.LogicalAt(ClipA1 - 1), std::max(A0, A1));
    if (Lo > Hi) return;
    U64 First = static_cast<U64>(StepA > 0 ? Lo - A0 : A0 - Hi);
    U64 Last = static_cast<U64>(StepA > 0 ? Hi - A0 : A0 - Lo);

    // The integer line walk takes a minor step at major step K as often as
    // floor((2 * Minor * K + Major) / (2 * Major)) says: halves step away from
    // the start. Kept as quotient and remainder, one addition a step.
    const U64 Twice = 2 * Major;
    // Only the steps whose runs may meet the clip across the minor axis too:
    // the minor steps that reach the logical pixels near it, turned back into
    // major steps by inverting the walk's formula. The runs themselves are
    // clipped exactly below.
    if (Minor != 0) {
        const I64 Near0 = (Scale.LogicalAt(ClipB0 - Run - 1) - B0) * StepB;
        const I64 Near1 = (Scale.LogicalAt(ClipB1 + Run) - B0) * StepB;
        const I64 StepsLo = std::max<I64>(std::min(Near0, Near1), 0);
        const I64 StepsHi = std::min<I64>(std::max(Near0, Near1), static_cast<I64>(Minor));
        if (StepsLo > StepsHi) return;
        U64 Unused = 0;
        const U64 KLo = StepsLo == 0
                            ? 0
                            : WideMulAddDiv(Major, 2 * static_cast<U64>(StepsLo) - 1, 2 * Minor - 1, 2 * Minor, Unused);
        const U64 KHi = WideMulAddDiv(Major, 2 * static_cast<U64>(StepsHi) + 1, 2 * Minor - 1, 2 * Minor, Unused) - 1;
        First = std::max(First, KLo);
        Last = std::min(Last, KHi);
        if (First > Last) return;
    }
    U64 Rest = 0;
    U64 Steps = Major == 0 ? 0 : WideMulAddDiv(2 * Minor, First, Major, Twice, Rest);

    const std::uint32_t Word = Surface.WordOf(Color);
    if (Scale.Ratio() == 1.0 && Run == 1) {
        // One device pixel a step: the walk itself, from the first step
        // inside the clip to the last, before it leaves the clip across
        // (a line crosses the clip once).
        I64 B = B0 + StepB * static_cast<I64>(Steps);
        U64 K = First;
        const auto Advance = [&] {
            Rest += 2 * Minor;
            if (Rest < Twice) return false;
            Rest -= Twice;
            B += StepB;
            return true;
        };
        while (B < ClipB0 || B >= ClipB1) {
            if (K == Last) return;
            ++K;
            if (Major != 0) Advance();
        }
        const I64 A = A0 + StepA * static_cast<I64>(K);
        std::uint32_t* Pixel = XMajor ? Surface.At(static_cast<int>(A), static_cast<int>(B))
                                      : Surface.At(static_cast<int>(B), static_cast<int>(A));
        const std::ptrdiff_t MajorStep = XMajor ? StepA : StepA * Surface.Stride();
        const std::ptrdiff_t MinorStep = XMajor ? StepB * Surface.Stride() : StepB;
        // It leaves at the first step that has taken Out minor steps.
        const I64 Out = StepB > 0 ? ClipB1 - B0 : B0 - ClipB0 + 1;
        if (Minor != 0 && static_cast<U64>(Out) <= Minor) {
            U64 Unused = 0;
            Last = std::min(Last,
                            WideMulAddDiv(Major, 2 * static_cast<U64>(Out) - 1, 2 * Minor - 1, 2 * Minor, Unused) - 1);
        }
        Walk(Pixel, Last - K, static_cast<I64>(Rest) - static_cast<I64>(Twice), static_cast<I64>(2 * Minor),
             static_cast<I64>(Twice), MajorStep, MinorStep, Word);
        return;
    }
    for (U64 K = First;; ++K) {
        const I64 A = A0 + StepA * static_cast<I64>(K);
        const I64 B = B0 + StepB * static_cast<I64>(Steps);
        const I64 MajorLo = std::max<I64>(Scale.Edge(A), ClipA0), MajorHi = std::min<I64>(Scale.Edge(A + 1), ClipA1);
        const I64 Start = Scale.RunStart(B, Run);
        const I64 Lo = std::max<I64>(Start, ClipB0), Hi = std::min<I64>(Start + Run, ClipB1);
        if (MajorLo < MajorHi && Lo < Hi) {
            const int M0 = static_cast<int>(MajorLo), M1 = static_cast<int>(MajorHi);
            const int N0 = static_cast<int>(Lo), N1 = static_cast<int>(Hi);
            Surface.Put(XMajor ? TDeviceRect{M0, N0, M1, N1} : TDeviceRect{N0, M0, N1, M1}, Word);
        }
        if (K == Last) break;
        if (Major != 0) {
            Rest += 2 * Minor;
            if (Rest >= Twice) {
                Rest -= Twice;
                ++Steps;
            }
        }
    }
}

} // namespace

namespace {

// The reach at any other ratio or width.
[[gnu::noinline]] TDeviceRect ScaledReach(TPoint From, TPoint To, int Width, TSize Box, const TScale& Scale)
{
    const std::int64_t DX = std::int64_t{To.X} - From.X, DY = std::int64_t{To.Y} - From.Y;
    const bool XMajor = (DX < 0 ? -DX : DX) >= (DY < 0 ? -DY : DY);
    const int Run = Scale.PenRun(Width);
    // Along: from the first block's start to the last one's end.
    const auto Along = [&Scale](std::int64_t A, std::int64_t B, std::int64_t& Lo, std::int64_t& Hi) {
        Lo = Scale.Edge(std::min(A, B));
        Hi = Scale.Edge(std::max(A, B) + 1);
    };
    // Across: from the first run's start to the last one's end.
    const auto Across = [&Scale, Run](std::int64_t A, std::int64_t B, std::int64_t& Lo, std::int64_t& Hi) {
        Lo = Scale.RunStart(std::min(A, B), Run);
        Hi = Scale.RunStart(std::max(A, B), Run) + Run;
    };
    std::int64_t X0 = 0, X1 = 0, Y0 = 0, Y1 = 0;
    if (XMajor) {
        Along(From.X, To.X, X0, X1);
        Across(From.Y, To.Y, Y0, Y1);
    } else {
        Across(From.X, To.X, X0, X1);
        Along(From.Y, To.Y, Y0, Y1);
    }
    const TDeviceRect Whole = Scale.Block(0, 0, Box.Width, Box.Height);
    if (Whole.Empty()) return {};
    // Within the block, so within int.
    const TDeviceRect Reach{static_cast<int>(std::clamp<std::int64_t>(X0, Whole.Left, Whole.Right)),
                            static_cast<int>(std::clamp<std::int64_t>(Y0, Whole.Top, Whole.Bottom)),
                            static_cast<int>(std::clamp<std::int64_t>(X1, Whole.Left, Whole.Right)),
                            static_cast<int>(std::clamp<std::int64_t>(Y1, Whole.Top, Whole.Bottom))};
    return Reach.Empty() ? TDeviceRect{} : Reach;
}

} // namespace

TDeviceRect DeviceReach(TPoint From, TPoint To, int Width, TSize Box, const TScale& Scale)
{
    if (Scale.Ratio() == 1.0 && Width <= 1)
        return ThinReach(std::min(From.X, To.X), std::min(From.Y, To.Y), std::max(From.X, To.X), std::max(From.Y, To.Y),
                         Box);
    return ScaledReach(From, To, Width, Box, Scale);
}

void ThinLine(TPoint From, TPoint To, std::uint32_t Word, const TDeviceSurface& Surface)
{
    const I64 DX = I64{To.X} - From.X, DY = I64{To.Y} - From.Y;
    const std::ptrdiff_t StepX = DX >= 0 ? 1 : -1, StepY = DY >= 0 ? Surface.Stride() : -Surface.Stride();
    const I64 AX = DX >= 0 ? DX : -DX, AY = DY >= 0 ? DY : -DY;
    const bool Flat = AX >= AY;
    const I64 Major = Flat ? AX : AY, Minor = Flat ? AY : AX;
    const std::ptrdiff_t MajorStep = Flat ? StepX : StepY, MinorStep = Flat ? StepY : StepX;
    std::uint32_t* const Pixel = Surface.At(From.X, From.Y);
    // The walk branches where a minor step is due. Where more than half the
    // steps take one, it walks diagonally instead and branches where a step
    // takes none: the same pixels, with the remainder kept as -(Error + 2 *
    // Major) - 1 so that the branch still falls where it reaches 0.
    const bool Diagonal = 2 * Minor > Major;
    Walk(Pixel, static_cast<U64>(Major), Diagonal ? -Major - 1 : -Major, Diagonal ? 2 * (Major - Minor) : 2 * Minor,
         2 * Major, Diagonal ? MajorStep + MinorStep : MajorStep, Diagonal ? -MinorStep : MinorStep, Word);
}

void RasterLine(TPoint From, TPoint To, int Width, TColor Color, const TScale& Scale, const TDeviceRect& Clip,
                const TDeviceSurface& Surface)
{
    if (Clip.Empty()) return;
    if (Scale.Ratio() == 1.0 && Width <= 1 && Clip.Holds(From) && Clip.Holds(To)) {
        ThinLine(From, To, Surface.WordOf(Color), Surface);
        return;
    }
    ClippedLine(From, To, Width, Color, Scale, Clip, Surface);
}

} // namespace Ui
