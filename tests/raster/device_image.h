// A small picture in device pixels that the rasterizer paints into, and the
// classic integer line walk that the pictures at a ratio of 1 are made of.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ui/raster.h"

namespace Testing {

inline constexpr std::uint32_t Unpainted = 0xFF000000u;

class DeviceImage : public Ui::TDeviceSink {
  public:
    DeviceImage(int Width, int Height)
        : Width(Width), Height(Height), Pixels(static_cast<std::size_t>(Width) * Height, Unpainted)
    {
    }
    void Fill(const Ui::TDeviceRect& Rect, Ui::TColor Color) override
    {
        ++Fills;
        for (int Y = Rect.Top; Y < Rect.Bottom; ++Y)
            for (int X = Rect.Left; X < Rect.Right; ++X) {
                // Outside the picture is a fault of the clipping, not of the picture.
                if (X < 0 || Y < 0 || X >= Width || Y >= Height) {
                    ++Outside;
                    continue;
                }
                Pixels[static_cast<std::size_t>(Y) * Width + X] = Color;
            }
    }
    std::uint32_t At(int X, int Y) const { return Pixels[static_cast<std::size_t>(Y) * Width + X]; }
    bool Painted(int X, int Y) const { return X >= 0 && Y >= 0 && X < Width && Y < Height && At(X, Y) != Unpainted; }

    int Width, Height;
    std::vector<std::uint32_t> Pixels;
    int Fills = 0;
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
