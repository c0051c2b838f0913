/*
 * Checks a screenshot of the wireframe box against the drawing that the current pose gives.
 * ExpectCurrentPose replays DrawSolid into a recorder and keeps the pen's points and lines in
 * logical pixels. FindScaledBox slides that expectation over a picture, such as one loaded by
 * ReadPpm, and hands plausible corners to LineRuleMismatch, which returns the first difference as
 * text. The pose is read when the expectation is built, so it must then be the one the picture
 * shows.
 */
#include "picture/picture_compare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "raster/device_image.h"
#include "recording_surface.h"

namespace Testing {

// A failed open, a header other than P6 with maximum 255, a size below 1 or too few pixel bytes
// all give nullopt; bytes after the pixels are ignored.
std::optional<Picture> ReadPpm(const char* Path)
{
    std::ifstream In(Path, std::ios::binary);
    std::string Magic;
    int MaxValue = 0;
    Picture Shot;
    if (!(In >> Magic >> Shot.Width >> Shot.Height >> MaxValue) || Magic != "P6" || MaxValue != 255 ||
        Shot.Width <= 0 || Shot.Height <= 0)
        return std::nullopt;
    // One whitespace byte parts the header from the pixels; left unread, it would shift every
    // colour by a byte.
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
        // A line starts where the operation before it left the pen, which relies on the recording
        // beginning with a move.
        if (Pen[K].Kind == Call::DrawLineTo) E.Segments.push_back({{Pen[K - 1].X, Pen[K - 1].Y}, {Pen[K].X, Pen[K].Y}});
    }
    return E;
}

namespace {

// Projects the point onto the segment and clamps to its ends: (3, 4) against (0, 0)-(10, 0) gives
// T = 0.3 and distance 4. A segment of no length counts as its one point.
double Distance(double X, double Y, const Segment& S)
{
    const double Dx = S.To.X - S.From.X, Dy = S.To.Y - S.From.Y;
    const double Length2 = Dx * Dx + Dy * Dy;
    double T = Length2 == 0 ? 0 : ((X - S.From.X) * Dx + (Y - S.From.Y) * Dy) / Length2;
    T = std::clamp(T, 0.0, 1.0);
    return std::hypot(X - (S.From.X + T * Dx), Y - (S.From.Y + T * Dy));
}

} // namespace

namespace {

// The order of the ends matters: an edge drawn backwards may step at other pixels, so it does not
// count as the same.
bool SameDirection(const Segment& A, const Segment& B)
{
    return A.From.X == B.From.X && A.From.Y == B.From.Y && A.To.X == B.To.X && A.To.Y == B.To.Y;
}

} // namespace

std::string LineRuleMismatch(const Picture& Shot, int Left, int Top, double Ratio, const Expectation& E)
{
    // First device pixel of a logical one, halves rounded up: at 1.5, pixel 0 covers device 0 and
    // 1, pixel 1 only device 2.
    const auto Edge = [Ratio](double X) { return static_cast<int>(std::floor(X * Ratio + 0.5)); };
    const int Run = std::max(1, Edge(1));
    const int Right = Edge(E.Width), Bottom = Edge(E.Visible);
    // Below a ratio of 1 one device pixel holds the blocks of several
    // logical pixels, and a device step along a line those of several
    // logical steps: a black pixel lies within that block's reach of its
    // edge, and the runs of the steps that share a device step meet there.
    const double Block = Ratio < 1.0 ? 1.0 / Ratio : 1.0;
    // At a ratio of 0.5 Block is 2, Reach 3 and Shared 2; from 1 upwards Reach is 2 and Shared 1.
    const double Reach = std::max(2.0, 1.0 + Block);
    const int Shared = static_cast<int>(std::ceil(Block));
    const auto Black = [&](int X, int Y) { return Shot.IsBlack(Left + X, Top + Y); };
    std::ostringstream Why;
    if (Left < 0 || Top < 0 || Left + Right > Shot.Width || Top + Bottom > Shot.Height)
        return "the box does not fit in the picture";
    for (const auto& P : E.Vertices) {
        const int X = (Edge(P.X) + Edge(P.X + 1)) / 2, Y = (Edge(P.Y) + Edge(P.Y + 1)) / 2;
        // Where blocks may be empty, the pixel that a vertex's edges reach
        // may be a neighbour of its own.
        bool Near = Black(X, Y);
        for (int Dy = -1; Shared > 1 && Dy <= 1; ++Dy)
            for (int Dx = -1; Dx <= 1; ++Dx)
                Near = Near || (X + Dx >= 0 && Y + Dy >= 0 && Black(X + Dx, Y + Dy));
        if (X < Right && Y < Bottom && !Near) {
            Why << "vertex at (" << P.X << ", " << P.Y << ") is not black at device pixel " << X << ", " << Y;
            return Why.str();
        }
    }
    for (int Y = 0; Y < Bottom; ++Y)
        for (int X = 0; X < Right; ++X) {
            if (Shot.IsWhite(Left + X, Top + Y)) continue;
            if (!Black(X, Y)) {
                Why << "grey device pixel at " << X << ", " << Y;
                return Why.str();
            }
            double Nearest = 1e9;
            // Device centres are mapped to logical coordinates whose whole numbers are pixel
            // centres: at a ratio of 2, device 10 becomes 4.75 and device 11 becomes 5.25.
            for (const Segment& S : E.Segments)
                Nearest = std::min(Nearest, Distance((X + 0.5) / Ratio - 0.5, (Y + 0.5) / Ratio - 0.5, S));
            if (Nearest > Reach) {
                Why << "device pixel " << X << ", " << Y << " is black " << Nearest
                    << " logical pixels from every edge";
                return Why.str();
            }
        }
    if (Ratio == 1.0) {
        DeviceImage Want(E.Width, E.Visible);
        // White first, so that only the walked lines are 0 and both missing and extra black pixels
        // show up.
        std::fill(Want.Pixels.begin(), Want.Pixels.end(), 0xFFFFFF);
        for (const Segment& S : E.Segments)
            ClassicLine(Want, S.From.X, S.From.Y, S.To.X, S.To.Y, 0);
        for (int Y = 0; Y < E.Visible; ++Y)
            for (int X = 0; X < E.Width; ++X)
                if (Black(X, Y) != (Want.At(X, Y) == 0)) {
                    Why << "pixel " << X << ", " << Y << " differs from the integer line walk";
                    return Why.str();
                }
    }
    int Checked = 0;
    for (const Segment& S : E.Segments) {
        const bool XMajor = std::abs(S.To.X - S.From.X) >= std::abs(S.To.Y - S.From.Y);
        const int A0 = XMajor ? S.From.X : S.From.Y, A1 = XMajor ? S.To.X : S.To.Y;
        const int B0 = XMajor ? S.From.Y : S.From.X, B1 = XMajor ? S.To.Y : S.To.X;
        // Three steps at each end are left out, as other edges join there. Edges shorter than 6
        // give no steps, which also keeps the division by A1 - A0 from being by zero.
        for (int A = std::min(A0, A1) + 3; A <= std::max(A0, A1) - 3; ++A) {
            const double B = B0 + double(A - A0) * (B1 - B0) / (A1 - A0);
            const double Lx = XMajor ? A : B, Ly = XMajor ? B : A;
            // Close to the right or bottom limit the run across the line could be cut off.
            if (Ly >= E.Visible - 3 || Lx >= E.Width - 3) continue;
            // Where another edge comes near, or the same edge drawn the
            // other way round, the runs may meet: not a step of this line alone.
            bool Alone = true;
            for (const Segment& Other : E.Segments)
                Alone = Alone && (SameDirection(Other, S) || Distance(Lx, Ly, Other) >= 4 * Shared);
            if (!Alone) continue;
            // Below a ratio of 1 this range can be empty: at 0.5, step 1 has no device pixel and
            // step 2 has device pixel 1.
            for (int D = Edge(A); D < Edge(A + 1); ++D) {
                int First = -1, Count = 0, Last = -1;
                for (int M = Edge(std::floor(B) - Shared); M < Edge(std::floor(B) + 2 + Shared); ++M)
                    if (XMajor ? Black(D, M) : Black(M, D)) {
                        if (First < 0) First = M;
                        Last = M;
                        ++Count;
                    }
                // The logical pixel under the run's centre, and its block's centre.
                const double Centre = (First + Last + 1) / 2.0;
                // The division is only a first guess, since Edge rounds. At 1.5 a run over device
                // 2 and 3 has centre 3 and guess 2, but Edge(2) = 3 lies above 2.5, so L drops to
                // 1.
                int L = static_cast<int>(std::floor(Centre / Ratio));
                while (Edge(L) > Centre - 0.5)
                    --L;
                while (Edge(L + 1) <= Centre - 0.5)
                    ++L;
                const double Middle = (Edge(L) + Edge(L + 1)) / 2.0;
                // Last - First + 1 differs from Count when the run has a gap. With no black pixel
                // Count is 0, below Run, so the step fails.
                const bool Wrong = Shared == 1 ? Count != Run || Last - First + 1 != Run ||
                                                     std::abs(Centre - Middle) > 0.5 || std::abs(L + 0.5 - B) > 1.5
                                               : Count < Run || Count > Shared * Run || Last - First + 1 != Count ||
                                                     std::abs(L + 0.5 - B) > 0.5 + Reach;
                if (Wrong) {
                    Why << "edge (" << S.From.X << ", " << S.From.Y << ")-(" << S.To.X << ", " << S.To.Y
                        << ") at device step " << D << ": " << Count << " pixels from " << First << " to " << Last
                        << ", wanted " << Run << " centred on the block of the logical pixel near " << B;
                    return Why.str();
                }
                ++Checked;
            }
        }
    }
    // Without this minimum, a picture whose steps were nearly all skipped would pass.
    if (Checked < 200) return "too few steps of the edges could be checked";
    return {};
}

std::optional<Wireframe::PixelPoint> FindScaledBox(const Picture& Shot, const Expectation& E, double Ratio,
                                                   std::string& Why)
{
    const auto Edge = [Ratio](double X) { return static_cast<int>(std::floor(X * Ratio + 0.5)); };
    const int Width = Edge(E.Width), Visible = Edge(E.Visible);
    Why = "no white box of that size with the vertices in black";
    for (int Top = 0; Top + Visible <= Shot.Height; ++Top)
        for (int Left = 0; Left + Width <= Shot.Width; ++Left) {
            // A candidate corner is white with no white pixel directly left of or above it, which
            // spares the full comparison at most other places.
            if (!Shot.IsWhite(Left, Top) || !Shot.IsWhite(Left + Width - 1, Top) ||
                !Shot.IsWhite(Left, Top + Visible - 1) || (Left > 0 && Shot.IsWhite(Left - 1, Top)) ||
                (Top > 0 && Shot.IsWhite(Left, Top - 1)))
                continue;
            const std::string Wrong = LineRuleMismatch(Shot, Left, Top, Ratio, E);
            if (Wrong.empty()) return Wireframe::PixelPoint{Left, Top};
            // Why keeps an earlier candidate's text even when a later one matches, so it means
            // something only with nullopt.
            Why = Wrong;
        }
    return std::nullopt;
}

} // namespace Testing
