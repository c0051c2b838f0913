// The core's results over a grid of presses and fit sizes, as digests that
// every build must reproduce bit for bit: x87 on x86-64 and 32-bit Windows,
// and the 64-bit mantissa of its own type on WebAssembly and 64-bit ARM.
// The same long run holds the depths within their bounds at every press,
// and each whole turn's drawing to the start-up picture. A program of its
// own, without a test framework, so that it builds with any of those
// compilers. Exit status 0 when every check holds; --print gives the table.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "digest.h"
#include "tests/recording_surface.h"
#include "wireframe/drawing.h"
#include "wireframe/solid.h"

namespace {

constexpr int Presses = 90000;
// Fit sizes that leave every remainder on division by 4, small and large.
constexpr std::int32_t Sizes[] = {0,   1,   2,   3,    6,    7,    359,  360,  361,  362,   363,
                                  366, 997, 998, 1000, 1001, 1919, 2049, 4093, 4096, 65535, 1000003};
constexpr int SizeCount = sizeof Sizes / sizeof Sizes[0];

// The digests this grid gives on x87, the reference: the store's, then the
// points' at each fit size.
constexpr std::uint64_t Expected[SizeCount + 1] = {
#include "core_digests.inc"
};

using Testing::Digest;

// The pen's way through the drawing of the current pose at the start-up size.
std::vector<Testing::Operation> Drawn()
{
    Testing::RecordingSurface Surface(360, 360);
    Wireframe::DrawSolid(Surface);
    return Surface.PenOperations();
}

} // namespace

int main(int argc, char* argv[])
{
    const bool Print = argc > 1 && std::strcmp(argv[1], "--print") == 0;
    Digest Store, Points[SizeCount];
    Wireframe::SetInitialPose();
    const std::vector<Testing::Operation> Initial = Drawn();
    // The first press where a depth leaves its bounds, and where a whole
    // turn's drawing is not the start-up picture; none is 0.
    int OutOfDepth = 0, NotInitial = 0;
    for (int Press = 0; Press <= Presses; ++Press) {
        if (Press > 0) Wireframe::RotateSolid();
        for (const double* Array : {Wireframe::VertexX, Wireframe::VertexY, Wireframe::VertexZ})
            Store.Add(Array, sizeof(double) * Wireframe::VertexCount);
        for (int I = 0; I < Wireframe::VertexCount; ++I)
            if (OutOfDepth == 0 && !(Wireframe::VertexZ[I] > 1.0 / 3.0 && Wireframe::VertexZ[I] < 11.0 / 3.0))
                OutOfDepth = Press;
        if (NotInitial == 0 && Press % 30 == 0 && Drawn() != Initial) NotInitial = Press;
        // The points at every press up to 120, then at every 97th.
        if (Press > 120 && Press % 97 != 0) continue;
        for (int K = 0; K < SizeCount; ++K)
            for (int I = 0; I < Wireframe::VertexCount; ++I) {
                const Wireframe::PixelPoint P = Wireframe::ProjectVertex(I, Sizes[K]);
                Points[K].Add(&P, sizeof P);
            }
    }
    int Wrong = 0;
    const auto Check = [&](const char* What, long long Size, std::uint64_t Got, std::uint64_t Want) {
        if (Print) {
            std::printf("    0x%016llxull, // %s %lld\n", static_cast<unsigned long long>(Got), What, Size);
            return;
        }
        if (Got == Want) return;
        ++Wrong;
        std::printf("the %s digest at %lld differs: 0x%016llx, not 0x%016llx\n", What, Size,
                    static_cast<unsigned long long>(Got), static_cast<unsigned long long>(Want));
    };
    if (OutOfDepth != 0) {
        ++Wrong;
        std::printf("a depth leaves (1/3, 11/3) at press %d\n", OutOfDepth);
    }
    if (NotInitial != 0) {
        ++Wrong;
        std::printf("the drawing at 360 x 360 after press %d is not the start-up picture\n", NotInitial);
    }
    Check("store", Presses, Store.Hash, Expected[0]);
    for (int K = 0; K < SizeCount; ++K)
        Check("points", Sizes[K], Points[K].Hash, Expected[K + 1]);
    if (!Print)
        std::printf("%s: %d of %d checks over %d presses and %d fit sizes\n", Wrong == 0 ? "ok" : "wrong",
                    SizeCount + 3 - Wrong, SizeCount + 3, Presses, SizeCount);
    return Wrong == 0 ? 0 : 1;
}
