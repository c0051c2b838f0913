// Compares a picture of the paint box, as a person would see it, with what
// the wireframe draws in the current pose.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wireframe/drawing.h"

namespace Testing {

// 8-bit RGB, rows top to bottom.
struct Picture {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Rgb;
    const std::uint8_t* At(int X, int Y) const { return &Rgb[(static_cast<std::size_t>(Y) * Width + X) * 3]; }
    bool IsBlack(int X, int Y) const { return At(X, Y)[0] == 0 && At(X, Y)[1] == 0 && At(X, Y)[2] == 0; }
    bool IsWhite(int X, int Y) const { return At(X, Y)[0] == 255 && At(X, Y)[1] == 255 && At(X, Y)[2] == 255; }
};

std::optional<Picture> ReadPpm(const char* Path);

struct Segment {
    Wireframe::PixelPoint From, To;
};

// What a paint box of Width x Height shows after DrawSolid in the current
// pose; only its top Visible rows can be seen.
struct Expectation {
    int Width = 0, Height = 0, Visible = 0;
    std::vector<Wireframe::PixelPoint> Vertices;
    std::vector<Segment> Segments;
};
Expectation ExpectCurrentPose(int Width, int Height, int Visible);

// Why the box whose top-left device pixel is at (Left, Top) of Shot, on a
// screen of Ratio device pixels per logical pixel, does not follow the line
// rule, or an empty string: every vertex black, every pixel pure black or
// pure white, none black far from every edge, and every step of an edge
// max(1, round(Ratio)) device pixels across, centred on the device block of
// its logical pixel; at a ratio of 1 exactly the integer line walk.
std::string LineRuleMismatch(const Picture& Shot, int Left, int Top, double Ratio, const Expectation& E);

// Where in Shot, on a screen of Ratio device pixels per logical pixel, the
// expected picture is, if anywhere; otherwise Why says what was wrong at the
// last candidate.
std::optional<Wireframe::PixelPoint> FindScaledBox(const Picture& Shot, const Expectation& E, double Ratio,
                                                   std::string& Why);

} // namespace Testing
