// The model's share of one press: RotateSolid plus DrawSolid into a surface
// that keeps only the last point, beside the floor of the forty divisions and
// roundings that any projection of the solid needs.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include "wireframe/drawing.h"
#include "wireframe/solid.h"

namespace {

class LastPointSurface : public Wireframe::DrawingSurface {
  public:
    std::int32_t Width() const override { return 360; }
    std::int32_t Height() const override { return 360; }
    void EraseAll() override {}
    void MovePen(std::int32_t X, std::int32_t Y) override { Last = {X, Y}; }
    void DrawLineTo(std::int32_t X, std::int32_t Y) override { Last = {X, Y}; }
    Wireframe::PixelPoint Last{};
};

void Press(benchmark::State& State)
{
    Wireframe::SetInitialPose();
    LastPointSurface Surface;
    for (auto _ : State) {
        Wireframe::RotateSolid();
        Wireframe::DrawSolid(Surface);
        benchmark::DoNotOptimize(Surface.Last);
    }
}
BENCHMARK(Press);

// Forty divisions, each rounded to a pixel: the least work a drawing can do.
void Floor(benchmark::State& State)
{
    Wireframe::SetInitialPose();
    for (auto _ : State) {
        long long Sum = 0;
        for (int K = 0; K < 20; ++K) {
            const int I = K % Wireframe::VertexCount;
            const long double Z = Wireframe::VertexZ[I];
            Sum += std::llrint(Wireframe::VertexX[I] / Z);
            Sum += std::llrint(Wireframe::VertexY[I] / Z);
        }
        benchmark::DoNotOptimize(Sum);
    }
}
BENCHMARK(Floor);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    return Bench::RunWithRatio("Press", "Floor", "model_press");
}
