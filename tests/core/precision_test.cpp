// The core's results do not depend on the x87 precision its caller left.
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "digest.h"
#include "recording_surface.h"
#include "wireframe/drawing.h"
#include "wireframe/solid.h"

namespace {

#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
constexpr bool HasX87 = true;
unsigned short ControlWord()
{
    unsigned short Word;
    __asm__ volatile("fnstcw %0" : "=m"(Word) : : "memory");
    return Word;
}
void SetControlWord(unsigned short Word)
{
    __asm__ volatile("fldcw %0" : : "m"(Word) : "memory");
}
#else
constexpr bool HasX87 = false;
unsigned short ControlWord()
{
    return 0;
}
void SetControlWord(unsigned short) {}
#endif

// The precision control's two bits: 53 bits, and the full 64.
constexpr unsigned short PrecisionBits = 0x0300, Double = 0x0200;

using Testing::Digest;

// The store after every press, and the points of a drawing at each fit size
// every few presses, as one number; and the control word the core left.
std::uint64_t TurnAndDraw(unsigned short Control, unsigned short& Left)
{
    SetControlWord(Control);
    Wireframe::SetInitialPose();
    Digest D;
    for (int Press = 1; Press <= 600; ++Press) {
        Wireframe::RotateSolid();
        D.Add(Wireframe::VertexX, sizeof Wireframe::VertexX);
        D.Add(Wireframe::VertexY, sizeof Wireframe::VertexY);
        D.Add(Wireframe::VertexZ, sizeof Wireframe::VertexZ);
        if (Press % 7 != 0) continue;
        for (const int S : {2, 6, 360, 361, 362, 366, 997, 1000, 2049, 4093}) {
            Testing::RecordingSurface Surface(S, S + 40);
            Wireframe::DrawSolid(Surface);
            for (const auto& Op : Surface.PenOperations())
                D.Add(&Op, sizeof Op);
            const Wireframe::PixelPoint P = Wireframe::ProjectVertex(Press % 8, S);
            D.Add(&P, sizeof P);
        }
    }
    Left = ControlWord();
    return D.Hash;
}

} // namespace

TEST(Precision, TheCoreKeepsItsPrecisionWhateverItsCallerSet)
{
    if (!HasX87) GTEST_SKIP() << "no x87 here";
    const unsigned short Before = ControlWord();
    unsigned short Left = 0;
    const std::uint64_t Full = TurnAndDraw(static_cast<unsigned short>(Before | PrecisionBits), Left);
    const unsigned short Caller53 = static_cast<unsigned short>((Before & ~PrecisionBits) | Double);
    const std::uint64_t Caller = TurnAndDraw(Caller53, Left);
    SetControlWord(Before);
    EXPECT_EQ(Caller, Full) << "the stores or the points differ when the caller left 53-bit precision";
    EXPECT_EQ(Left, Caller53) << "the caller's control word was not given back";
}
