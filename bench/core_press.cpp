// The model's share of a press, built for any target, WebAssembly among them:
// RotateSolid and DrawSolid into a surface that keeps only the last point,
// the median of 15 batches, in microseconds a press, with their min and
// max, printed as the figure model_press_wasm (bench/figures.h). Three
// batches before them are not timed: a WebAssembly engine compiles the code
// again, optimised, once it has run for a while.
//
//   core_press [PRESSES]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "figures.h"
#include "wireframe/drawing.h"
#include "wireframe/solid.h"

namespace {

class LastPoint : public Wireframe::DrawingSurface {
  public:
    std::int32_t Width() const override { return 360; }
    std::int32_t Height() const override { return 360; }
    void EraseAll() override {}
    void MovePen(std::int32_t X, std::int32_t Y) override { Last = X + Y; }
    void DrawLineTo(std::int32_t X, std::int32_t Y) override { Last = X + Y; }
    volatile std::int32_t Last = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    const int Presses = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (Presses <= 0) {
        std::fprintf(stderr, "usage: core_press [PRESSES], a positive number\n");
        return 2;
    }
    LastPoint Surface;
    Wireframe::SetInitialPose();
    std::vector<double> Batches;
    for (int B = -3; B < 15; ++B) {
        const auto Start = std::chrono::steady_clock::now();
        for (int K = 0; K < Presses; ++K) {
            Wireframe::RotateSolid();
            Wireframe::DrawSolid(Surface);
        }
        const double Micros =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start).count() / Presses;
        if (B >= 0) Batches.push_back(Micros);
    }
    const Bench::Spread Figure = Bench::SpreadOf(Batches);
    if (Figure.Min <= 0) {
        std::fprintf(stderr, "core_press: the clock gave no time\n");
        return 1;
    }
    Bench::PrintFigure("model_press_wasm", "us", Figure, 2);
    return 0;
}
