// The layer over pixels that a backend keeps from one paint to the next, as
// every backend does, under random sequences of what a user and a platform
// do. The backend paints only what the layer asked and what the platform
// lost, each taken to device pixels as that port takes it; after every step
// the pixels it holds are the picture a whole paint on new pixels draws.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layer/fake_platform.h"
#include "layer/kept_pixels.h"
#include "ui/forms.h"

using namespace Ui;
using Testing::BoxForm;
using Testing::FakeOf;
using Testing::FakePlatform;
using Testing::PortLog;
using Testing::TPort;

namespace {

// The same numbers from a seed with every compiler and standard library.
class Draws {
  public:
    explicit Draws(std::uint64_t Seed) : FState(Seed) {}
    std::uint64_t Next()
    {
        std::uint64_t Z = (FState += 0x9E3779B97F4A7C15u);
        Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9u;
        Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBu;
        return Z ^ (Z >> 31);
    }
    // Lo to Hi, both included.
    int Between(int Lo, int Hi)
    {
        return static_cast<int>(Lo + static_cast<std::int64_t>(Next() % (static_cast<std::uint64_t>(Hi - Lo) + 1)));
    }
    bool Chance(int Percent) { return Between(1, 100) <= Percent; }
    TColor Colour() { return static_cast<TColor>(Next() & 0xFFFFFF); }

  private:
    std::uint64_t FState;
};

// A ratio from 0.25 to 3: often one a screen or a browser's zoom has, else
// any. On Windows a ratio is a DPI over 96.
double ARatio(Draws& D, TPort Port)
{
    static const double Named[] = {0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 0.8,  0.9, 1.0, 1.1,
                                   1.25, 4.0 / 3, 1.5, 1.75,    2.0,  2.25, 2.5, 3.0};
    if (Port == TPort::Windows) return D.Between(24, 288) / 96.0;
    if (D.Chance(70)) return Named[D.Between(0, static_cast<int>(std::size(Named)) - 1)];
    return D.Between(250, 3000) / 1000.0;
}

TSize ASize(Draws& D)
{
    if (D.Chance(25)) return {D.Between(1, 12), D.Between(1, 12)};
    return {D.Between(1, 260), D.Between(1, 200)};
}

// The box fills the form but for the button below it.
constexpr int ButtonHeight = 40;

// A point in or near a box of Size, or, now and then, far outside it.
TPoint APoint(Draws& D, TSize Size, bool Far)
{
    if (Far) {
        const auto Wide = [&D] {
            return D.Chance(30) ? (D.Chance(50) ? INT32_MIN + D.Between(0, 9) : INT32_MAX - D.Between(0, 9))
                                : D.Between(-100000, 100000);
        };
        return {Wide(), Wide()};
    }
    return {D.Between(-8, Size.Width + 8), D.Between(-8, Size.Height + 8)};
}

// A press as the program draws one: an erase of the whole box, white or now
// and then another colour, then closed loops of lines.
void DrawPress(TCanvas& C, TSize Size, Draws& D)
{
    C.Brush.Style = TBrushStyle::bsSolid;
    C.Brush.Color = D.Chance(80) ? clWhite : D.Colour();
    C.FillRect({0, 0, Size.Width, Size.Height});
    C.Pen.Color = D.Chance(80) ? clBlack : D.Colour();
    C.Pen.Width = D.Chance(70) ? 1 : D.Between(2, 5);
    const double Turn = D.Between(0, 359) * 0.01745329;
    const int Loops = D.Between(1, 4);
    for (int Loop = 0; Loop < Loops; ++Loop)
        for (int K = 0; K <= 4; ++K) {
            const double T = Turn + Loop * 0.4 + K * 1.5707963;
            const double R = 0.2 + 0.08 * Loop;
            const int X = Size.Width / 2 + static_cast<int>(std::lround(R * Size.Width * std::cos(T)));
            const int Y = Size.Height / 2 + static_cast<int>(std::lround(R * Size.Height * std::sin(T)));
            if (K == 0)
                C.MoveTo(X, Y);
            else
                C.LineTo(X, Y);
        }
}

// Lines drawn on whatever the box shows, with no erase before them.
void DrawLines(TCanvas& C, TSize Size, Draws& D, bool Far)
{
    C.Pen.Color = D.Chance(70) ? clBlack : D.Colour();
    C.Pen.Width = D.Chance(60) ? 1 : D.Between(2, 6);
    const TPoint From = APoint(D, Size, Far);
    C.MoveTo(From.X, From.Y);
    for (int K = D.Between(1, 4); K > 0; --K) {
        const TPoint To = APoint(D, Size, Far && D.Chance(70));
        C.LineTo(To.X, To.Y);
    }
}

struct Start {
    std::uint64_t Seed;
    // The screen's ratio and the box's size to begin with; none where the
    // seed draws them.
    double Ratio = 0;
    TSize Box;
};

// Runs Steps random steps from Start on Port; returns the first difference
// between what the backend shows and a whole paint, with the steps before
// it, or nothing.
std::string RunSteps(TPort Port, const Start& From, int Steps)
{
    Draws D(From.Seed * 3 + static_cast<std::uint64_t>(Port));
    PortLog Log;
    FakePlatform* Platform = new FakePlatform(Log);
    TApplication App{std::unique_ptr<TPlatform>(Platform)};
    BoxForm* Form = nullptr;
    App.CreateForm(Form);
    TPaintBox& Box = *Form->Box;
    // The size first, at a ratio of 1, so that the box has it whatever the
    // ratio then.
    const TSize First = From.Box.Width > 0 ? From.Box : ASize(D);
    Form->SetClientSize(First.Width, First.Height + ButtonHeight);
    FakeOf(*Form).SetRatio(From.Ratio > 0 ? From.Ratio : ARatio(D, Port));
    Log.Repaints.clear();

    std::string Story;
    char Line[200];
    Testing::Backend Screen(
        Port, FakeOf(Box).Input,
        [&Box] {
            return TSize{Box.Width(), Box.Height()};
        },
        Log.Ratio, Log.Repaints);
    Screen.Follow();
    Screen.Paint();
    for (int Step = 1; Step <= Steps; ++Step) {
        const TSize Size{Box.Width(), Box.Height()};
        TCanvas& C = Box.Canvas();
        const int Pick = D.Between(1, 100);
        std::string What;
        if (Pick <= 25) {
            // One press or several before the platform paints.
            const int Presses = D.Chance(60) ? 1 : D.Between(2, 4);
            Form->Button->OnClick = [&](TObject*) { DrawPress(C, Size, D); };
            for (int K = 0; K < Presses; ++K)
                Testing::Press(*Form->Button);
            What = Presses == 1 ? "a press" : std::to_string(Presses) + " presses";
        } else if (Pick <= 45) {
            // In a handler or outside one, as a program may draw.
            const bool Far = D.Chance(25);
            if (D.Chance(50)) {
                Form->Button->OnClick = [&](TObject*) { DrawLines(C, Size, D, Far); };
                Testing::Press(*Form->Button);
            } else {
                DrawLines(C, Size, D, Far);
            }
            What = Far ? "lines with no erase, far outside" : "lines with no erase";
        } else if (Pick <= 47) {
            // More than the record keeps before it flattens what it holds
            // into logical pixels, which change the picture off a ratio of 1.
            Form->Button->OnClick = [&](TObject*) {
                C.Pen.Color = D.Colour();
                C.Pen.Width = D.Between(1, 3);
                for (std::size_t K = 0; K < TDrawRecord::Cap + 10; ++K) {
                    const TPoint P = APoint(D, Size, false);
                    C.LineTo(P.X, P.Y);
                }
            };
            Testing::Press(*Form->Button);
            What = "lines enough to flatten the record";
        } else if (Pick <= 55) {
            C.Brush.Style = TBrushStyle::bsSolid;
            C.Brush.Color = D.Colour();
            const TPoint P = APoint(D, Size, false);
            C.FillRect({P.X, P.Y, D.Between(1, 12), D.Between(1, 12)});
            What = "a small fill";
        } else if (Pick <= 67) {
            FakeOf(*Form).SetRatio(ARatio(D, Port));
            What = "a new ratio";
        } else if (Pick <= 79) {
            const TSize S = ASize(D);
            Form->SetClientSize(S.Width, S.Height + ButtonHeight);
            What = "a new size";
        } else if (Pick <= 85) {
            FakeOf(*Form).SetBackground(D.Colour());
            What = "new system colours";
        } else if (Testing::IsPage(Port) && D.Chance(20)) {
            Screen.Restored();
            What = "the canvas restored";
        } else {
            const TSize Dev = Screen.Shown.Size;
            const int X = D.Between(0, Dev.Width), Y = D.Between(0, Dev.Height);
            Screen.Lost({X, Y, X + D.Between(1, 40), Y + D.Between(1, 40)});
            What = "a part exposed";
        }
        std::snprintf(Line, sizeof Line, "  step %d: %s; ratio %.6g, box %d x %d\n", Step, What.c_str(), Log.Ratio,
                      Box.Width(), Box.Height());
        Story += Line;
        Screen.Follow();
        Screen.Paint();
        const Testing::Pixels Want = WholePicture(FakeOf(Box).Input, {Box.Width(), Box.Height()}, Log.Ratio, Port);
        for (std::size_t K = 0; K < Want.Words.size(); ++K)
            if (Screen.Shown.Words[K] != Want.Words[K]) {
                const int W = Want.Size.Width;
                std::snprintf(Line, sizeof Line,
                              "device pixel (%d, %d) shows %08" PRIx32 " where a whole paint has %08" PRIx32 "\n",
                              static_cast<int>(K % W), static_cast<int>(K / W), Screen.Shown.Words[K], Want.Words[K]);
                return Story + "  " + Line;
            }
    }
    return {};
}

// How many seeds, and how many steps each: more on demand, in the
// environment, for a long run.
int FromEnvironment(const char* Name, int Default)
{
    const char* Value = std::getenv(Name);
    return Value != nullptr && std::atoi(Value) > 0 ? std::atoi(Value) : Default;
}

} // namespace

TEST(KeptPixels, AfterEveryStepTheyAreTheWholePictureOnEveryPort)
{
    const int Seeds = FromEnvironment("FRUSTUM_KEPT_SEEDS", 40);
    const int Steps = FromEnvironment("FRUSTUM_KEPT_STEPS", 60);
    std::vector<Start> Starts = {
        // Found on a layer whose request for a line's repaint and the
        // pixels the line writes followed two rules: below a ratio of 1
        // a line drawn with no erase wrote pixels outside what it asked.
        {64, 1.0 / 3, {242, 184}},
        {110, 0.25, {}},
    };
    for (int K = 1; K <= Seeds; ++K)
        Starts.push_back({static_cast<std::uint64_t>(1000 + K), 0, {}});
    for (const TPort Port : {TPort::Page, TPort::PageFilling, TPort::Windows, TPort::Qt})
        for (const Start& S : Starts) {
            const std::string Fault = RunSteps(Port, S, Steps);
            EXPECT_TRUE(Fault.empty()) << NameOf(Port) << ", seed " << S.Seed << ":\n" << Fault;
        }
}
