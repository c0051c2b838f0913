// A small picture in device pixels that the rasterizer paints into, and the
// classic integer line walk that the pictures at a ratio of 1 are made of.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ui/raster.h"

namespace Testing {

inline constexpr std::uint32_t Unpainted = 0xFF000000u;

// A small picture in device pixels, as colours, Unpainted where nothing was
// written.
class DeviceImage {
  public:
    DeviceImage(int Width, int Height)
        : Width(Width), Height(Height), Pixels(static_cast<std::size_t>(Width) * Height, Unpainted)
    {
    }
    std::uint32_t At(int X, int Y) const { return Pixels[static_cast<std::size_t>(Y) * Width + X]; }
    bool Painted(int X, int Y) const { return X >= 0 && Y >= 0 && X < Width && Y < Height && At(X, Y) != Unpainted; }

    // The surface a replay writes the picture into, for the length of one
    // call: it holds the picture's words inside a guard band, and gives the
    // picture back, counting what was written outside it, when it goes.
    class Surface : public Ui::TDeviceSurface {
      public:
        static constexpr int Guard = 8;
        explicit Surface(DeviceImage& Image)
            : TDeviceSurface(nullptr, 0, {}), FImage(Image),
              FWords(static_cast<std::size_t>(Image.Width + 2 * Guard) * (Image.Height + 2 * Guard), 0)
        {
            const std::ptrdiff_t Stride = Image.Width + 2 * Guard;
            Retarget(FWords.data() + Guard * Stride + Guard, Stride, {0, 0, Image.Width, Image.Height});
            for (int Y = 0; Y < Image.Height; ++Y)
                for (int X = 0; X < Image.Width; ++X)
                    if (Image.At(X, Y) != Unpainted) *At(X, Y) = Word(Image.At(X, Y));
        }
        ~Surface() override
        {
            const std::ptrdiff_t Stride = FImage.Width + 2 * Guard;
            for (int Y = -Guard; Y < FImage.Height + Guard; ++Y)
                for (int X = -Guard; X < FImage.Width + Guard; ++X) {
                    const std::uint32_t W = FWords[static_cast<std::size_t>((Y + Guard) * Stride + X + Guard)];
                    const bool Inside = X >= 0 && Y >= 0 && X < FImage.Width && Y < FImage.Height;
                    // Outside the picture is a fault of the clipping, not of the picture.
                    if (!Inside) {
                        FImage.Outside += W != 0;
                        continue;
                    }
                    FImage.Pixels[static_cast<std::size_t>(Y) * FImage.Width + X] =
                        W == 0 ? Unpainted : ((W >> 16) & 0xFF) | (W & 0xFF00) | ((W & 0xFF) << 16);
                }
        }

      private:
        DeviceImage& FImage;
        std::vector<std::uint32_t> FWords;
    };
    Surface Writer() { return Surface(*this); }

    int Width, Height;
    std::vector<std::uint32_t> Pixels;
    long Outside = 0;
};

// The integer line walk from one end to the other, both ends drawn, every
// pixel that lies inside Width x Height set to Color.
inline void ClassicLine(DeviceImage& Image, int X0, int Y0, int X1, int Y1, std::uint32_t Color)
{
    const long long Dx = std::llabs(1LL * X1 - X0), Dy = -std::llabs(1LL * Y1 - Y0);
    const int StepX = X0 < X1 ? 1 : -1, StepY = Y0 < Y1 ? 1 : -1;
    long long X = X0, Y = Y0, Error = Dx + Dy;
    for (;;) {
        if (X >= 0 && X < Image.Width && Y >= 0 && Y < Image.Height)
            Image.Pixels[static_cast<std::size_t>(Y) * Image.Width + static_cast<std::size_t>(X)] = Color;
        if (X == X1 && Y == Y1) return;
        const long long Twice = 2 * Error;
        if (Twice >= Dy) {
            Error += Dy;
            X += StepX;
        }
        if (Twice <= Dx) {
            Error += Dx;
            Y += StepY;
        }
    }
}

} // namespace Testing
