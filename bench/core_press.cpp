// The model's share of one press, natively (model_press, ns) and on
// WebAssembly (model_press_wasm, µs): RotateSolid and DrawSolid into a surface
// that keeps only the last point, against the forty divisions and roundings
// that any projection needs; 15 batches of each in turns, after three
// untimed ones, which a WebAssembly engine needs to compile it optimised.
//
//   core_press [PRESSES]
#include <cmath>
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

volatile long long Sum = 0;

// Forty divisions, each rounded to a pixel: the least work a drawing can do.
void Floor()
{
    long long S = 0;
    for (int K = 0; K < 20; ++K) {
        const int I = K % Wireframe::VertexCount;
        const long double Z = Wireframe::VertexZ[I];
        S += std::llrint(Wireframe::VertexX[I] / Z);
        S += std::llrint(Wireframe::VertexY[I] / Z);
    }
    Sum = S;
}

} // namespace

int main(int argc, char* argv[])
{
    const int Presses = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (Presses <= 0) {
        std::fprintf(stderr, "usage: core_press [PRESSES], a positive number\n");
        return 2;
    }
#ifdef __EMSCRIPTEN__
    const char *Name = "model_press_wasm", *Unit = "us";
    const double Scale = 1;
#else
    const char *Name = "model_press", *Unit = "ns";
    const double Scale = 1000;
#endif
    LastPoint Surface;
    Wireframe::SetInitialPose();
    const auto Press = [&Surface] {
        Wireframe::RotateSolid();
        Wireframe::DrawSolid(Surface);
    };
    std::vector<double> Times[2];
    for (int B = -3; B < 15; ++B) {
        const double P = Bench::Micros(Presses, Press) * Scale, F = Bench::Micros(Presses, Floor) * Scale;
        if (B < 0) continue;
        Times[0].push_back(P);
        Times[1].push_back(F);
    }
    Bench::PrintFigure(Name, Unit, Times[0], Times[1]);
    return 0;
}
