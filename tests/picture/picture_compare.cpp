#include "picture/picture_compare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "recording_surface.h"

namespace Testing {

std::optional<Picture> ReadPpm(const char* Path)
{
    std::ifstream In(Path, std::ios::binary);
    std::string Magic;
    int MaxValue = 0;
    Picture Shot;
    if (!(In >> Magic >> Shot.Width >> Shot.Height >> MaxValue) || Magic != "P6" || MaxValue != 255 ||
        Shot.Width <= 0 || Shot.Height <= 0)
        return std::nullopt;
    In.get();
    Shot.Rgb.resize(static_cast<std::size_t>(Shot.Width) * Shot.Height * 3);
    if (!In.read(reinterpret_cast<char*>(Shot.Rgb.data()), static_cast<std::streamsize>(Shot.Rgb.size())))
        return std::nullopt;
    return Shot;
}

Expectation ExpectCurrentPose(int Width, int Height, int Visible)
{
    Expectation E;
    E.Width = Width;
    E.Height = Height;
    E.Visible = std::min(Height, Visible);
    RecordingSurface Recorder(Width, Height);
    Wireframe::DrawSolid(Recorder);
    const auto Pen = Recorder.PenOperations();
    for (std::size_t K = 0; K < Pen.size(); ++K) {
        E.Vertices.push_back({Pen[K].X, Pen[K].Y});
        if (Pen[K].Kind == Call::DrawLineTo) E.Segments.push_back({{Pen[K - 1].X, Pen[K - 1].Y}, {Pen[K].X, Pen[K].Y}});
    }
    return E;
}

namespace {

double Distance(double X, double Y, const Segment& S)
{
    const double Dx = S.To.X - S.From.X, Dy = S.To.Y - S.From.Y;
    const double Length2 = Dx * Dx + Dy * Dy;
    double T = Length2 == 0 ? 0 : ((X - S.From.X) * Dx + (Y - S.From.Y) * Dy) / Length2;
    T = std::clamp(T, 0.0, 1.0);
    return std::hypot(X - (S.From.X + T * Dx), Y - (S.From.Y + T * Dy));
}

bool Inside(const Expectation& E, int X, int Y)
{
    return X >= 0 && X < E.Width && Y >= 0 && Y < E.Visible;
}

} // namespace

std::string Mismatch(const Picture& Shot, int Left, int Top, const Expectation& E)
{
    char Line[200];
    if (Left < 0 || Top < 0 || Left + E.Width > Shot.Width || Top + E.Visible > Shot.Height)
        return "the box does not fit in the picture";
    for (const auto& P : E.Vertices)
        if (Inside(E, P.X, P.Y) && !Shot.IsBlack(Left + P.X, Top + P.Y)) {
            std::snprintf(Line, sizeof Line, "vertex at (%d, %d) is not black", P.X, P.Y);
            return Line;
        }
    for (int Y = 0; Y < E.Visible; ++Y)
        for (int X = 0; X < E.Width; ++X) {
            if (Shot.IsWhite(Left + X, Top + Y)) continue;
            if (!Shot.IsBlack(Left + X, Top + Y)) {
                const std::uint8_t* C = Shot.At(Left + X, Top + Y);
                std::snprintf(Line, sizeof Line, "pixel (%d, %d) is neither black nor white: #%02x%02x%02x", X, Y, C[0],
                              C[1], C[2]);
                return Line;
            }
            double Nearest = 1e9;
            for (const Segment& S : E.Segments)
                Nearest = std::min(Nearest, Distance(X, Y, S));
            if (Nearest > 2.0) {
                std::snprintf(Line, sizeof Line, "pixel (%d, %d) is black %.1f pixels away from every edge", X, Y,
                              Nearest);
                return Line;
            }
        }
    for (const Segment& S : E.Segments) {
        const int Steps = static_cast<int>(std::hypot(S.To.X - S.From.X, S.To.Y - S.From.Y)) + 1;
        for (int K = 0; K <= Steps; ++K) {
            const int X = static_cast<int>(std::lround(S.From.X + (S.To.X - S.From.X) * double(K) / Steps));
            const int Y = static_cast<int>(std::lround(S.From.Y + (S.To.Y - S.From.Y) * double(K) / Steps));
            if (!Inside(E, X, Y)) continue;
            bool Near = false;
            for (int Dy = -1; Dy <= 1 && !Near; ++Dy)
                for (int Dx = -1; Dx <= 1 && !Near; ++Dx)
                    Near = Inside(E, X + Dx, Y + Dy) && Shot.IsBlack(Left + X + Dx, Top + Y + Dy);
            if (!Near) {
                std::snprintf(Line, sizeof Line, "edge (%d, %d)-(%d, %d) is missing near (%d, %d)", S.From.X, S.From.Y,
                              S.To.X, S.To.Y, X, Y);
                return Line;
            }
        }
    }
    return {};
}

std::optional<Wireframe::PixelPoint> FindBox(const Picture& Shot, const Expectation& E, std::string& Why)
{
    // The box is where its corners are white, its vertices black, and the
    // pixels left of it and above it are not white.
    Why = "no white box of that size with the vertices in black";
    for (int Top = 0; Top + E.Visible <= Shot.Height; ++Top)
        for (int Left = 0; Left + E.Width <= Shot.Width; ++Left) {
            if (!Shot.IsWhite(Left, Top) || !Shot.IsWhite(Left + E.Width - 1, Top) ||
                !Shot.IsWhite(Left, Top + E.Visible - 1) || (Left > 0 && Shot.IsWhite(Left - 1, Top)) ||
                (Top > 0 && Shot.IsWhite(Left, Top - 1)))
                continue;
            bool Vertices = true;
            for (const auto& P : E.Vertices)
                Vertices = Vertices && (!Inside(E, P.X, P.Y) || Shot.IsBlack(Left + P.X, Top + P.Y));
            if (!Vertices) continue;
            const std::string Wrong = Mismatch(Shot, Left, Top, E);
            if (Wrong.empty()) return Wireframe::PixelPoint{Left, Top};
            Why = Wrong;
        }
    return std::nullopt;
}

} // namespace Testing
