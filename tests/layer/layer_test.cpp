// The layer's own decisions, over a platform that only writes down what it
// is asked: repaints, ownership, and what a failing handler does.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layer/fake_platform.h"
#include "ui/failure.h"
#include "ui/forms.h"

using namespace Ui;
using Testing::BoxForm;
using Testing::FakeOf;
using Testing::FakePlatform;
using Testing::PortLog;
using Testing::Press;

namespace {

struct Fixture {
    PortLog Log;
    FakePlatform* Platform = new FakePlatform(Log);
    TApplication App{std::unique_ptr<TPlatform>(Platform)};
    BoxForm* Form = nullptr;
    Fixture() { App.CreateForm(Form); }
};

// A surface of 400 x 300 device pixels that writes down its large fills.
struct FillLog : TDeviceSurface {
    struct Fill {
        TDeviceRect Rect;
        TColor Color;
    };
    std::vector<std::uint32_t> Words = std::vector<std::uint32_t>(400 * 300, 0);
    std::vector<Fill> Fills;
    FillLog() : TDeviceSurface(nullptr, 0, {}) { Retarget(Words.data(), 400, {0, 0, 400, 300}); }
    void Fill(const TDeviceRect& Rect, TColor Color) override
    {
        Fills.push_back({Rect, Color});
        TDeviceSurface::Fill(Rect, Color);
    }
};

// What the layer had shown as fatal reports, in the order shown.
std::vector<std::string> Shown;

} // namespace

// The backend's part of a fatal report, for the layer alone.
void Ui::ShowFatal(const std::string& Text)
{
    Shown.push_back(Text);
}

TEST(Layer, AHandlerAsksOnceForTheRepaintOfAllItDrew)
{
    struct Case {
        const char* What;
        std::function<void(TCanvas&)> Draw;
        std::vector<TRect> Repaints;
        double Ratio = 1.0;
    };
    const auto Press = [](TCanvas& C) {
        C.FillRect({0, 0, 200, 150});
        for (int K = 0; K < 16; ++K) {
            C.MoveTo(50 + K, 40);
            C.LineTo(120, 90 + K);
        }
    };
    const Case Cases[] = {
        {"an erase and sixteen lines", Press, {{0, 0, 200, 150}}},
        {"two lines apart",
         [](TCanvas& C) {
             C.MoveTo(10, 10);
             C.LineTo(20, 20);
             C.MoveTo(100, 100);
             C.LineTo(110, 90);
         },
         {{10, 10, 101, 91}}},
        // Logical rows 43 and 44 have no device rows at 0.25: the run of row
        // 42 falls on the next device row, which is row 45's.
        {"a line at 0.25",
         [](TCanvas& C) {
             C.MoveTo(0, 42);
             C.LineTo(100, 42);
         },
         {{1, 45, 97, 1}},
         0.25},
        {"nothing", [](TCanvas&) {}, {}},
        {"a line wholly outside the box",
         [](TCanvas& C) {
             C.MoveTo(500, 500);
             C.LineTo(600, 600);
         },
         {}},
        {"a press from inside another handler", [&Press](TCanvas& C) { Press(C); }, {{0, 0, 200, 150}}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        Fixture F;
        F.Log.Ratio = C.Ratio;
        F.Form->Button->OnClick = [&](TObject*) {
            if (std::string(C.What).find("inside") != std::string::npos) {
                // A handler that makes the button press itself again.
                F.Form->Button->OnClick = [&](TObject*) { C.Draw(F.Form->Box->Canvas()); };
                Testing::Press(*F.Form->Button);
                return;
            }
            C.Draw(F.Form->Box->Canvas());
        };
        F.Log.Repaints.clear();
        Testing::Press(*F.Form->Button);
        EXPECT_EQ(F.Log.Repaints, C.Repaints);
    }
}

TEST(Layer, DrawingOutsideAHandlerAsksAtOnce)
{
    Fixture F;
    TCanvas& Canvas = F.Form->Box->Canvas();
    Canvas.FillRect({10, 10, 20, 20});
    EXPECT_EQ(F.Log.Repaints, (std::vector<TRect>{{10, 10, 20, 20}}));
    Canvas.MoveTo(0, 0);
    Canvas.LineTo(5, 0);
    EXPECT_EQ(F.Log.Repaints.size(), 2u);
}

TEST(Layer, TheBoxsExtentIsItsBoundsAndDrawingIsClippedToIt)
{
    Fixture F;
    F.Form->SetClientSize(120, 100);
    EXPECT_EQ(F.Form->Box->Width(), 120);
    EXPECT_EQ(F.Form->Box->Height(), 60);
    F.Log.Repaints.clear();
    F.Form->Box->Canvas().FillRect({0, 0, 1000, 1000});
    EXPECT_EQ(F.Log.Repaints, (std::vector<TRect>{{0, 0, 120, 60}}));
}

TEST(Layer, APaintWritesEveryPixelAskedTheBackgroundWhereNothingWasDrawn)
{
    Fixture F;
    const TColor Background = F.Log.Background;
    const TDeviceRect Asked{0, 0, 200, 150};
    FillLog Before;
    FakeOf(*F.Form->Box).Input.Report(TPaint{TScale(1.0), Asked, Before});
    ASSERT_EQ(Before.Fills.size(), 1u);
    EXPECT_EQ(Before.Fills[0].Rect, Asked);
    EXPECT_EQ(Before.Fills[0].Color, Background);

    // A line alone leaves the rest to the background, beneath it.
    F.Form->Box->Canvas().MoveTo(0, 0);
    F.Form->Box->Canvas().LineTo(10, 0);
    FillLog Line;
    FakeOf(*F.Form->Box).Input.Report(TPaint{TScale(1.0), Asked, Line});
    ASSERT_EQ(Line.Fills.size(), 1u);
    EXPECT_EQ(Line.Fills[0].Color, Background);
    for (int X = 0; X <= 11; ++X)
        EXPECT_EQ(*Line.At(X, 0), TDeviceSurface::Word(X <= 10 ? clBlack : Background)) << X;

    // Once an erase covers the box, the background is not painted at all.
    F.Form->Box->Canvas().FillRect({0, 0, 200, 150});
    FillLog Erased;
    FakeOf(*F.Form->Box).Input.Report(TPaint{TScale(2.0), {0, 0, 400, 300}, Erased});
    ASSERT_EQ(Erased.Fills.size(), 1u);
    EXPECT_EQ(Erased.Fills[0].Rect, (TDeviceRect{0, 0, 400, 300}));
    EXPECT_EQ(Erased.Fills[0].Color, clWhite);
}

TEST(Layer, AFailingClickEndsTheLoopAndRunPassesTheFailureOn)
{
    Fixture F;
    int Clicks = 0;
    F.Form->Button->OnClick = [&](TObject*) {
        ++Clicks;
        F.Form->Box->Canvas().FillRect({0, 0, 200, 150});
        throw std::runtime_error("the handler broke");
    };
    F.Platform->Events = [&] {
        Press(*F.Form->Button);
        // Events already queued behind it are not delivered to the program.
        Press(*F.Form->Button);
    };
    F.Log.Repaints.clear();
    try {
        F.App.Run();
        ADD_FAILURE() << "Run returned";
    } catch (const std::runtime_error& Failure) {
        EXPECT_STREQ(Failure.what(), "the handler broke");
    }
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(F.Log.EndLoops, 1);
    // What it drew before it failed is still shown.
    EXPECT_EQ(F.Log.Repaints, (std::vector<TRect>{{0, 0, 200, 150}}));
}

TEST(Layer, AFailureInTheAnswerToAnyInputEndsTheLoopOnceAndNoPressFollows)
{
    // A surface whose toolkit fill fails.
    struct BrokenFill : FillLog {
        void Fill(const TDeviceRect&, TColor) override { throw std::runtime_error("the toolkit cannot fill"); }
    };
    struct Case {
        const char* Name;
        std::function<void(BoxForm&, BrokenFill&)> Report;
        // Whether the program's OnClick ran: only Return presses the button.
        int Clicks = 0;
    };
    const std::vector<Case> Cases = {
        {"a new size",
         [](BoxForm& Form, BrokenFill&) {
             FakeOf(Form).Input.Report(TClientResized{{300, 250}});
         }},
        {"a new size in device pixels",
         [](BoxForm& Form, BrokenFill&) {
             FakeOf(Form).Input.Report(TDeviceClientResized{TScale(2.0), 600, 500});
         }},
        {"a new scale", [](BoxForm& Form, BrokenFill&) { FakeOf(Form).Input.Report(TScaleChanged{}); }},
        {"the focus arriving", [](BoxForm& Form, BrokenFill&) { FakeOf(Form).Input.Report(TFocusArrived{}); }},
        {"the focus taken by a press",
         [](BoxForm& Form, BrokenFill&) { FakeOf(Form).Input.Report(TFocusLeft{TFocusLoss::Press}); }},
        {"Return, whose handler fails", [](BoxForm& Form, BrokenFill&) { FakeOf(Form).Input.Report(TReturnPressed{}); },
         1},
        {"a failure the window reports",
         [](BoxForm& Form, BrokenFill&) {
             FakeOf(Form).Input.Report(TFailed{std::make_exception_ptr(std::runtime_error("the window broke"))});
         }},
        {"a failure the box reports",
         [](BoxForm& Form, BrokenFill&) {
             FakeOf(*Form.Box).Input.Report(TFailed{std::make_exception_ptr(std::runtime_error("the box broke"))});
         }},
        {"a paint",
         [](BoxForm& Form, BrokenFill& Fill) {
             FakeOf(*Form.Box).Input.Report(TPaint{TScale(1.0), {0, 0, 200, 150}, Fill});
         }},
        {"a paint without a surface", [](BoxForm& Form, BrokenFill& Fill) {
             FakeOf(*Form.Box).Input.Report(TPaintWithoutSurface{{0, 0, 200, 150}, Fill});
         }}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Fixture F;
        BrokenFill Fill;
        int Clicks = 0;
        F.Form->Button->OnClick = [&](TObject*) {
            ++Clicks;
            if (F.Log.PortsFail) throw std::runtime_error("the handler broke");
        };
        F.Platform->Events = [&] {
            F.Log.PortsFail = true;
            C.Report(*F.Form, Fill);
            // A press queued behind it is not delivered to the program.
            Press(*F.Form->Button);
        };
        EXPECT_THROW(F.App.Run(), std::runtime_error);
        EXPECT_EQ(F.Log.EndLoops, 1);
        EXPECT_EQ(F.Log.FailedEnds, 1);
        EXPECT_EQ(Clicks, C.Clicks);
    }
}

namespace {

class FailingCreate : public BoxForm {
  public:
    explicit FailingCreate(TApplication& Owner) : BoxForm(Owner)
    {
        OnCreate = [](TObject*) { throw std::runtime_error("OnCreate broke"); };
    }
};

// A control whose own construction fails once the layer's part of it is made.
class BrokenButton : public TButton {
  public:
    explicit BrokenButton(TForm& Owner) : TButton(Owner) { throw std::runtime_error("no window for the button"); }
};

} // namespace

TEST(Layer, AFailingOnCreateClearsTheReferenceAndGoesOnToTheCaller)
{
    PortLog Log;
    TApplication App{std::make_unique<FakePlatform>(Log)};
    FailingCreate* Form = nullptr;
    EXPECT_THROW(App.CreateForm(Form), std::runtime_error);
    EXPECT_EQ(Form, nullptr);
    EXPECT_THROW(App.Run(), std::logic_error) << "the failed form is not the main form";
}

TEST(Layer, AControlWhoseMakingFailsIsNeverTheForms)
{
    // Under AddressSanitizer a control freed twice, or left behind, fails here.
    Fixture F;
    EXPECT_THROW(F.Form->Add<BrokenButton>(), std::runtime_error);
    F.Log.FailNextControl = true;
    EXPECT_THROW(F.Form->Add<TPaintBox>(), std::runtime_error);
    F.Log.FailNextControl = true;
    EXPECT_THROW(F.Form->Add<TButton>(), std::runtime_error);
    // The form goes on with the controls it has.
    F.Form->SetClientSize(300, 300);
    EXPECT_EQ(F.Form->Box->Width(), 300);
}

TEST(Layer, AFatalFailureIsShownOnceInOneLineWithStatusOne)
{
    struct Case {
        const char* What;
        std::exception_ptr Failure;
        std::string Text;
    };
    const Case Cases[] = {
        {"a handler's failure", std::make_exception_ptr(std::runtime_error("the click handler failed")),
         "frustum: the click handler failed"},
        {"a text of two lines", std::make_exception_ptr(std::runtime_error("no window\r\nfor the button")),
         "frustum: no window  for the button"},
        {"something that is not an exception", std::make_exception_ptr(42), "frustum: an unknown failure"},
        {"no failure at all", nullptr, "frustum: an unknown failure"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        Shown.clear();
        EXPECT_EQ(ReportFatal(C.Failure), 1);
        EXPECT_EQ(Shown, std::vector<std::string>{C.Text});
    }
}

TEST(Layer, AFormIsWholeBeforeItsWindowCanCallItBack)
{
    PortLog Log;
    Log.ReportFromNewForm = true;
    TApplication App{std::make_unique<FakePlatform>(Log)};
    // The form is built over memory that holds a pattern, neither zeros nor
    // one byte repeated, as reused memory may: a member used before it is
    // made shows up here, under the sanitizers at once.
    alignas(TForm) unsigned char Storage[sizeof(TForm)];
    for (std::size_t K = 0; K < sizeof Storage; ++K)
        Storage[K] = static_cast<unsigned char>(K * 37 + 11);
    TForm* Form = new (Storage) TForm(App);
    // The window's own report was taken.
    EXPECT_EQ(Form->ClientWidth(), Log.ReportedClient.Width);
    EXPECT_EQ(Form->ClientHeight(), Log.ReportedClient.Height);
    // And the form goes on as any other.
    TPaintBox* Box = Form->Add<TPaintBox>();
    Box->SetBounds(0, 0, 300, 160);
    Box->SetAnchors({akLeft, akTop, akRight, akBottom});
    Form->SetClientSize(320, 240);
    EXPECT_EQ(Box->Width(), 320);
    EXPECT_EQ(Box->Height(), 200);
    Form->~TForm();
}

namespace {

// Two buttons and two boxes, made in an order that mixes them, with the
// buttons' tab order against the order they were made.
class MixedForm : public TForm {
  public:
    explicit MixedForm(TApplication& Owner) : TForm(Owner)
    {
        SetClientSize(200, 200);
        Late = Add<TButton>();
        Late->SetBounds(10, 150, 80, 25);
        Late->SetTabOrder(1);
        Under = Add<TPaintBox>();
        Early = Add<TButton>();
        Early->SetBounds(100, 150, 80, 25);
        Early->SetTabOrder(0);
        Over = Add<TPaintBox>();
    }
    TButton *Late, *Early;
    TPaintBox *Under, *Over;
};

} // namespace

TEST(Layer, EveryButtonLiesAboveEveryPaintBoxWhateverTheOrderTheyWereMade)
{
    PortLog Log;
    TApplication App{std::make_unique<FakePlatform>(Log)};
    MixedForm* Form = nullptr;
    App.CreateForm(Form);
    // The last raise of each port says where it lies: later is higher.
    const auto Height = [&Log](TControl* Control) {
        for (std::size_t K = Log.Raised.size(); K-- > 0;)
            if (Log.Raised[K] == &Control->Port()) return K;
        ADD_FAILURE() << "never raised";
        return std::size_t{0};
    };
    for (TPaintBox* Box : {Form->Under, Form->Over})
        for (TButton* Button : {Form->Late, Form->Early})
            EXPECT_LT(Height(Box), Height(Button));
    EXPECT_LT(Height(Form->Under), Height(Form->Over));
    EXPECT_LT(Height(Form->Late), Height(Form->Early));
}

TEST(Layer, TheFirstButtonInTabOrderIsTheDefaultAndTakesTheFocus)
{
    PortLog Log;
    TApplication App{std::make_unique<FakePlatform>(Log)};
    MixedForm* Form = nullptr;
    App.CreateForm(Form);
    EXPECT_TRUE(FakeOf(*Form->Early).Default);
    EXPECT_FALSE(FakeOf(*Form->Late).Default);
    App.Run();
    EXPECT_EQ(FakeOf(*Form->Early).Focused, 1);
    EXPECT_EQ(FakeOf(*Form->Late).Focused, 0);
    // The window gets the focus back with no control of its own holding it.
    FakeOf(*Form).Input.Report(TFocusArrived{});
    EXPECT_EQ(FakeOf(*Form->Early).Focused, 2);
    // Return that no button took presses the default one, as a handler.
    std::vector<TObject*> Pressed;
    Form->Early->OnClick = [&](TObject* Sender) { Pressed.push_back(Sender); };
    Form->Late->OnClick = [&](TObject* Sender) { Pressed.push_back(Sender); };
    FakeOf(*Form).Input.Report(TReturnPressed{});
    EXPECT_EQ(Pressed, std::vector<TObject*>{Form->Early});
    // A new tab order makes another the default.
    Form->Late->SetTabOrder(-1);
    EXPECT_TRUE(FakeOf(*Form->Late).Default);
    EXPECT_FALSE(FakeOf(*Form->Early).Default);
    FakeOf(*Form).Input.Report(TReturnPressed{});
    EXPECT_EQ(Pressed, (std::vector<TObject*>{Form->Early, Form->Late}));
}

TEST(Layer, TheFocusThatThePlatformTookGoesBackToTheButtonOnceItShowsAndTheUsersIsLeft)
{
    Fixture F;
    // Anchored to all four sides, as the program's: hidden below 150 pixels.
    F.Form->Button->SetAnchors({akLeft, akTop, akRight, akBottom});
    const auto& Button = FakeOf(*F.Form->Button);
    const Ui::TFormInput& Window = FakeOf(*F.Form).Input;
    struct Step {
        const char* What;
        std::function<void()> Do;
        int Focused;
    };
    const auto Left = [&Window](TFocusLoss Why) { return [&Window, Why] { Window.Report(TFocusLeft{Why}); }; };
    const auto Resized = [&Window](int Height) {
        return [&Window, Height] { Window.Report(TClientResized{{200, Height}}); };
    };
    const Step Steps[] = {
        {"a press on the form took it", Left(TFocusLoss::Press), 2},
        {"the user took it away", Left(TFocusLoss::Away), 2},
        {"a resize with the focus away", Resized(200), 2},
        {"the button hidden by a shrink", Resized(150), 2},
        {"hiding took it", Left(TFocusLoss::Hidden), 2},
        {"shrunk further, still hidden", Resized(120), 2},
        {"grown back, the button shows", Resized(190), 3},
        {"grown further, nothing owed", Resized(230), 3},
        {"hidden again", Resized(140), 3},
        {"hiding took it again", Left(TFocusLoss::Hidden), 3},
        {"then the user took it away", Left(TFocusLoss::Away), 3},
        {"grown back after the user left", Resized(190), 3},
        {"a press on the hidden button's form",
         [&] {
             Window.Report(TClientResized{{200, 150}});
             Window.Report(TFocusLeft{TFocusLoss::Press});
         },
         3},
        {"grown back after the press", Resized(190), 4},
        {"the focus came back into the window", [&] { Window.Report(TFocusArrived{}); }, 5},
        {"the user took it away once more", Left(TFocusLoss::Away), 5},
        {"the button hidden by a shrink again", Resized(140), 5},
        {"a click brought the window up with the button hidden", [&] { Window.Report(TFocusArrived{}); }, 5},
        {"grown back, the button takes what the click owed it", Resized(190), 6},
    };
    // Each as the platform reports it while the loop runs; showing the form
    // gave the button the focus first.
    F.Platform->Events = [&] {
        ASSERT_EQ(Button.Focused, 1);
        for (const Step& Each : Steps) {
            SCOPED_TRACE(Each.What);
            Each.Do();
            EXPECT_EQ(Button.Focused, Each.Focused);
        }
    };
    F.App.Run();
}

TEST(Layer, ADeviceSizeBecomesTheFewestLogicalPixelsThatReachItsLastPixel)
{
    struct Case {
        double Ratio;
        double Width, Height;
        TSize Logical;
    };
    const Case Cases[] = {
        {1.0, 360, 400, {360, 400}},     {1.5, 540, 600, {360, 400}},  {1.5, 541, 601, {361, 401}},
        {1.25, 450, 500, {360, 400}},    {1.75, 630, 700, {360, 400}}, {1.75, 631, 699, {361, 400}},
        {2.0, 720.4, 800.6, {360, 401}}, {1.5, 0, -3, {0, 0}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Width << " x " << C.Height << " device pixels at " << C.Ratio);
        Fixture F;
        FakeOf(*F.Form).Input.Report(TDeviceClientResized{TScale(C.Ratio), C.Width, C.Height});
        EXPECT_EQ(F.Form->ClientWidth(), C.Logical.Width);
        EXPECT_EQ(F.Form->ClientHeight(), C.Logical.Height);
        // Whatever fills the client area reaches its last whole device pixel.
        const TScale S(C.Ratio);
        EXPECT_GE(S.Edge(F.Form->ClientWidth()), std::floor(C.Width + 0.5));
        EXPECT_LT(S.Edge(F.Form->ClientWidth() - 1), std::max(1.0, std::floor(C.Width + 0.5)));
    }
}

TEST(Layer, ASizeInFinerThanWholeLogicalPixelsIsTheNearestWholeOneAtEveryRatio)
{
    struct Case {
        double Width, Height;
        TSize Logical;
    };
    // A page's CSS pixels: what it gives stays the size at every ratio, and a
    // phone's fractional width is its nearest whole pixel, halves to even.
    const Case Cases[] = {
        {360, 400, {360, 400}},
        {411.43, 400, {411, 400}},
        {359.5, 400.5, {360, 400}},
        {320.75, 399.25, {321, 399}},
        {0.4, 0.6, {0, 1}},
        {0, -3, {0, 0}},
        {std::nan(""), 1e300, {0, std::numeric_limits<int>::max()}},
    };
    for (const double Ratio : {0.25, 1.0 / 3, 0.5, 0.67, 1.0, 1.5, 2.625}) {
        for (const Case& C : Cases) {
            SCOPED_TRACE(testing::Message() << C.Width << " x " << C.Height << " at " << Ratio);
            Fixture F;
            FakeOf(*F.Form).SetRatio(Ratio);
            FakeOf(*F.Form).Input.Report(TLogicalClientResized{C.Width, C.Height});
            EXPECT_EQ(F.Form->ClientWidth(), C.Logical.Width);
            EXPECT_EQ(F.Form->ClientHeight(), C.Logical.Height);
        }
    }
}

TEST(Layer, ANewScaleOrNewSystemColoursPaintEveryBoxAgainInTheFormsBackground)
{
    Fixture F;
    F.Log.Repaints.clear();
    const int Places = FakeOf(*F.Form->Button).Places;
    FakeOf(*F.Form).SetRatio(1.5);
    EXPECT_EQ(F.Log.Repaints, (std::vector<TRect>{{0, 0, 200, 150}}));
    // Every control is placed again, in the same logical bounds.
    EXPECT_EQ(FakeOf(*F.Form->Button).Places, Places + 1);
    EXPECT_EQ(FakeOf(*F.Form->Button).Placed, (TRect{0, 150, 200, 40}));

    // The same colours: nothing to paint again.
    F.Log.Repaints.clear();
    FakeOf(*F.Form).SetBackground(F.Log.Background);
    EXPECT_TRUE(F.Log.Repaints.empty());

    FakeOf(*F.Form).SetBackground(0x00302010);
    EXPECT_EQ(F.Log.Repaints, (std::vector<TRect>{{0, 0, 200, 150}}));
    FillLog Shown;
    FakeOf(*F.Form->Box).Input.Report(TPaint{TScale(1.0), {0, 0, 200, 150}, Shown});
    ASSERT_EQ(Shown.Fills.size(), 1u);
    EXPECT_EQ(Shown.Fills[0].Color, 0x00302010u);
}

TEST(Layer, APaintWithoutASurfaceShowsTheBackgroundAndKeepsTheRecord)
{
    Fixture F;
    F.Form->Box->Canvas().FillRect({0, 0, 200, 150});
    // A surface that can only fill, over part of the box.
    FillLog Fill;
    FakeOf(*F.Form->Box).Input.Report(TPaintWithoutSurface{{50, 20, 500, 500}, Fill});
    ASSERT_EQ(Fill.Fills.size(), 1u);
    EXPECT_EQ(Fill.Fills[0].Rect, (TDeviceRect{50, 20, 400, 300}));
    EXPECT_EQ(Fill.Fills[0].Color, F.Log.Background);
    // The next repaint with pixels shows what was drawn.
    FillLog Again;
    FakeOf(*F.Form->Box).Input.Report(TPaint{TScale(1.0), {0, 0, 200, 150}, Again});
    ASSERT_EQ(Again.Fills.size(), 1u);
    EXPECT_EQ(Again.Fills[0].Color, clWhite);
}

TEST(Layer, APaintWithPixelsOfAPartOfABoxThatHadNoneAsksForTheRestOfItAgain)
{
    Fixture F;
    F.Form->Box->Canvas().FillRect({0, 0, 200, 150});
    FillLog Fill;
    FakeOf(*F.Form->Box).Input.Report(TPaintWithoutSurface{{0, 0, 200, 150}, Fill});
    F.Log.Repaints.clear();
    // The platform has pixels again, for a part it lost: the rest of the box
    // still shows the background, and is asked for, once.
    FillLog Part;
    FakeOf(*F.Form->Box).Input.Report(TPaint{TScale(1.0), {0, 0, 20, 20}, Part});
    EXPECT_EQ(F.Log.Repaints, (std::vector<TRect>{{0, 0, 200, 150}}));
    FakeOf(*F.Form->Box).Input.Report(TPaint{TScale(1.0), {0, 0, 200, 150}, Part});
    EXPECT_EQ(F.Log.Repaints.size(), 1u);
}

TEST(Layer, ClosingTheMainFormEndsTheLoopAndAnotherFormIsOnlyHidden)
{
    struct Case {
        const char* What;
        bool Main;
        bool FailFirst;
        int Status, EndLoops, Hidden;
    };
    const Case Cases[] = {
        {"the main form", true, false, 0, 1, 0},
        {"a second form", false, false, 0, 0, 1},
        {"the main form after a failure", true, true, -1, 1, 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        Fixture F;
        BoxForm* Second = nullptr;
        F.App.CreateForm(Second);
        F.Form->Button->OnClick = [](TObject*) { throw std::runtime_error("the handler broke"); };
        F.Platform->Events = [&] {
            if (C.FailFirst) Press(*F.Form->Button);
            FakeOf(C.Main ? static_cast<TForm&>(*F.Form) : *Second).Input.Report(TCloseRequested{});
        };
        int Status = -1;
        try {
            Status = F.App.Run();
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(Status, C.Status);
        EXPECT_EQ(F.Log.EndLoops, C.EndLoops);
        EXPECT_EQ(F.Log.Hidden, C.Hidden);
        // The window stays, and the form answers, until the application goes.
        F.Form->SetClientSize(100, 100);
        EXPECT_EQ(F.Form->Box->Width(), 100);
    }
}

TEST(Layer, TheMainFormsCloseDuringAHandlerEndsTheLoopOnceWhenItReturnsForItsFailureIfItFails)
{
    struct Case {
        const char* What;
        int Closes;
        bool Fails;
        int Status, FailedEnds;
    };
    const Case Cases[] = {
        {"a close", 1, false, 0, 0},
        {"two closes", 2, false, 0, 0},
        {"a close, then a failure", 1, true, -1, 1},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        Fixture F;
        int EndsInHandler = -1;
        F.Form->Button->OnClick = [&](TObject*) {
            for (int K = 0; K < C.Closes; ++K)
                FakeOf(*F.Form).Input.Report(TCloseRequested{});
            EndsInHandler = F.Log.EndLoops;
            if (C.Fails) throw std::runtime_error("the handler broke");
        };
        F.Platform->Events = [&] {
            Press(*F.Form->Button);
            // A close after the loop has ended asks nothing more.
            FakeOf(*F.Form).Input.Report(TCloseRequested{});
        };
        int Status = -1;
        try {
            Status = F.App.Run();
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(EndsInHandler, 0);
        EXPECT_EQ(Status, C.Status);
        EXPECT_EQ(F.Log.EndLoops, 1);
        EXPECT_EQ(F.Log.FailedEnds, C.FailedEnds);
    }
}

TEST(Layer, CallsThatArriveOnceTheApplicationGoesAreCountedAndDropped)
{
    for (const bool Report : {false, true}) {
        SCOPED_TRACE(Report ? "every port reports as it goes" : "no port reports as it goes");
        const int Before = TApplication::CallsInTeardown();
        int Clicks = 0;
        {
            Fixture F;
            F.Log.ReportWhileGoing = Report;
            F.Form->Button->OnClick = [&](TObject*) { ++Clicks; };
        }
        // The form's focus, the button's press and the box's failure: under
        // AddressSanitizer a call that reached the going controls fails here.
        EXPECT_EQ(TApplication::CallsInTeardown() - Before, Report ? 3 : 0);
        EXPECT_EQ(Clicks, 0);
    }
}

TEST(Layer, AClickHandlerThatReplacesItselfRunsToItsEnd)
{
    // Captures too large for std::function to keep inline: the handler lives
    // on the heap, where replacing OnClick would free it while it runs.
    Fixture F;
    std::vector<std::string> Said;
    std::array<std::uint64_t, 16> Words{};
    for (std::size_t K = 0; K < Words.size(); ++K)
        Words[K] = 0x0123456789ABCDEFull * (K + 1);
    const auto Next = [&Said, Words](TObject*) { Said.push_back("next " + std::to_string(Words[15] % 1000)); };
    F.Form->Button->OnClick = [&F, &Said, Next, Words](TObject*) {
        F.Form->Button->OnClick = Next;
        // Still this handler's own captures, after the assignment.
        Said.push_back("first " + std::to_string(Words[0] % 1000) + " " + std::to_string(Words[15] % 1000));
    };
    static_assert(sizeof(Words) > 2 * sizeof(void*), "the closure must not fit std::function's inline buffer");
    Press(*F.Form->Button);
    Press(*F.Form->Button);
    const std::string First = std::to_string(Words[0] % 1000), Last = std::to_string(Words[15] % 1000);
    EXPECT_EQ(Said, (std::vector<std::string>{"first " + First + " " + Last, "next " + Last}));
}

TEST(Layer, TheWindowsOwnReportOfASizeSetAgreesWithItAtEveryRatio)
{
    for (const double Ratio : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        for (const TSize Client : {TSize{360, 400}, TSize{361, 401}, TSize{1, 1}, TSize{0, 0}}) {
            SCOPED_TRACE(testing::Message() << Client.Width << " x " << Client.Height << " at " << Ratio);
            PortLog Log;
            Log.Ratio = Ratio;
            TApplication App{std::make_unique<FakePlatform>(Log)};
            BoxForm* Form = nullptr;
            App.CreateForm(Form);
            Form->SetClientSize(Client.Width, Client.Height);
            EXPECT_EQ(Form->ClientWidth(), Client.Width);
            EXPECT_EQ(Form->ClientHeight(), Client.Height);
            // The box follows the client area by its anchors, once.
            EXPECT_EQ(Form->Box->Width(), Client.Width);
            EXPECT_EQ(Form->Box->Height(), std::max(0, Client.Height - 40));
        }
    }
}

namespace {

// A backend's own pixels, kept from one paint to the next as every backend
// keeps them: new ones, in garbage, whenever the box's device size changes.
struct KeptPixels {
    TSize Device;
    std::vector<std::uint32_t> Words;
    // Whether the pixels outside what the last paint was asked stayed as
    // they were.
    bool OutsideUntouched = true;

    void Paint(TPaintBox& Box, double Ratio, const TDeviceRect& Asked)
    {
        const TScale Scale(Ratio);
        const TDeviceRect D = Scale.Block(0, 0, Box.Width(), Box.Height());
        if (TSize{D.Right, D.Bottom} != Device) {
            Device = {D.Right, D.Bottom};
            Words.assign(static_cast<std::size_t>(Device.Width) * Device.Height, 0x12345678u);
        }
        const std::vector<std::uint32_t> Before = Words;
        TDeviceSurface Surface(Words.data(), Device.Width, {0, 0, Device.Width, Device.Height}, TPixelOrder::Rgba);
        FakeOf(Box).Input.Report(TPaint{Scale, Asked, Surface});
        OutsideUntouched = true;
        for (int Y = 0; Y < Device.Height; ++Y)
            for (int X = 0; X < Device.Width; ++X) {
                const bool In = X >= Asked.Left && X < Asked.Right && Y >= Asked.Top && Y < Asked.Bottom;
                const std::size_t K = static_cast<std::size_t>(Y) * Device.Width + X;
                if (!In && Words[K] != Before[K]) OutsideUntouched = false;
            }
    }
};

// The whole picture as a paint on new pixels draws it.
std::vector<std::uint32_t> WholePicture(TPaintBox& Box, double Ratio)
{
    const TScale Scale(Ratio);
    const TDeviceRect D = Scale.Block(0, 0, Box.Width(), Box.Height());
    std::vector<std::uint32_t> Words(static_cast<std::size_t>(D.Right) * D.Bottom, 0x9ABCDEF0u);
    TDeviceSurface Surface(Words.data(), D.Right, D, TPixelOrder::Rgba);
    FakeOf(Box).Input.Report(TPaint{Scale, D, Surface});
    return Words;
}

// The corners of a press's loops: four closed loops of four lines.
std::vector<TPoint> PoseCorners(int Pose)
{
    std::vector<TPoint> Corners;
    const double A = Pose * 0.21;
    for (int Loop = 0; Loop < 4; ++Loop)
        for (int K = 0; K <= 4; ++K) {
            const double T = A + Loop * 0.4 + K * 1.5707963;
            Corners.push_back({100 + static_cast<int>(std::lround((40 + 12 * Loop) * std::cos(T))),
                               75 + static_cast<int>(std::lround((30 + 9 * Loop) * std::sin(T)))});
        }
    return Corners;
}

// A press as the program draws it: an erase, then closed loops of lines.
void DrawPose(TCanvas& C, int Pose, TColor Brush = clWhite)
{
    C.Brush.Color = Brush;
    C.FillRect({0, 0, 200, 150});
    const std::vector<TPoint> Corners = PoseCorners(Pose);
    for (std::size_t K = 0; K < Corners.size(); ++K)
        if (K % 5 == 0)
            C.MoveTo(Corners[K].X, Corners[K].Y);
        else
            C.LineTo(Corners[K].X, Corners[K].Y);
}

// The logical pixels the lines of a pose pass, at a ratio of 1 and a pen
// of 1: the box of their ends.
TRect PoseBounds(int Pose)
{
    const std::vector<TPoint> Corners = PoseCorners(Pose);
    int L = 1 << 30, T = 1 << 30, R = -(1 << 30), B = -(1 << 30);
    for (const TPoint P : Corners) {
        L = std::min(L, P.X);
        T = std::min(T, P.Y);
        R = std::max(R, P.X + 1);
        B = std::max(B, P.Y + 1);
    }
    return {L, T, R - L, B - T};
}

TRect Union(const TRect& A, const TRect& B)
{
    const int L = std::min(A.Left, B.Left), T = std::min(A.Top, B.Top);
    return {L, T, std::max(A.Left + A.Width, B.Left + B.Width) - L, std::max(A.Top + A.Height, B.Top + B.Height) - T};
}

} // namespace

TEST(Layer, APressAsksForWhatTheOldAndTheNewPictureDrewOnTheirFillAndNoMore)
{
    Fixture F;
    TPaintBox& Box = *F.Form->Box;
    TCanvas& C = Box.Canvas();
    const TRect Whole{0, 0, 200, 150};
    const auto Press = [&](std::function<void()> Draw) {
        F.Form->Button->OnClick = [Draw](TObject*) { Draw(); };
        F.Log.Repaints.clear();
        Testing::Press(*F.Form->Button);
        return F.Log.Repaints;
    };
    using Asks = std::vector<TRect>;
    // The first press replaces nothing drawn: all of the box may change.
    EXPECT_EQ(Press([&] { DrawPose(C, 0); }), Asks{Whole});
    EXPECT_EQ(Press([&] { DrawPose(C, 1); }), Asks{Union(PoseBounds(0), PoseBounds(1))});
    EXPECT_EQ(Press([&] { DrawPose(C, 1); }), Asks{PoseBounds(1)});
    // An erase with nothing after it asks for what the picture before drew.
    EXPECT_EQ(Press([&] {
                  C.Brush.Color = clWhite;
                  C.FillRect({0, 0, 200, 150});
              }),
              Asks{PoseBounds(1)});
    // And then the next press asks for its own lines alone.
    EXPECT_EQ(Press([&] { DrawPose(C, 2); }), Asks{PoseBounds(2)});
    // A fill wider than the box covers it as one of its own extent does.
    EXPECT_EQ(Press([&] {
                  C.Brush.Color = clWhite;
                  C.FillRect({-5, -5, 300, 300});
              }),
              Asks{PoseBounds(2)});
    // Another colour, two erases of which the first is another colour, a
    // record that began with no erase, a new extent, a flattened record:
    // all of the box.
    DrawPose(C, 3);
    EXPECT_EQ(Press([&] { DrawPose(C, 4, 0x00FF0000); }), Asks{Whole});
    EXPECT_EQ(Press([&] {
                  DrawPose(C, 5, 0x00FF0000);
                  DrawPose(C, 6);
              }),
              Asks{Whole});
    EXPECT_EQ(Press([&] { DrawPose(C, 7); }), Asks{Union(PoseBounds(6), PoseBounds(7))});
    F.Form->SetClientSize(200, 189);
    EXPECT_EQ(Press([&] {
                  C.Brush.Color = clWhite;
                  C.FillRect({0, 0, 200, 149});
              }),
              (Asks{{0, 0, 200, 149}}));
    F.Form->SetClientSize(200, 190);
    EXPECT_EQ(Press([&] { DrawPose(C, 8); }), Asks{Whole});
    Press([&] {
        for (std::size_t K = 0; K <= TDrawRecord::Cap; ++K)
            C.LineTo(static_cast<int>(K % 7), 3);
    });
    EXPECT_EQ(Press([&] { DrawPose(C, 9); }), Asks{Whole});
    // Two presses before one paint ask once for all that either changed;
    // an erase whose lines then reach the cap, for all of the box.
    EXPECT_EQ(Press([&] {
                  DrawPose(C, 15);
                  F.Form->Button->OnClick = [&](TObject*) { DrawPose(C, 16); };
                  Testing::Press(*F.Form->Button);
              }),
              Asks{Union(Union(PoseBounds(9), PoseBounds(15)), PoseBounds(16))});
    EXPECT_EQ(Press([&] {
                  DrawPose(C, 17);
                  for (std::size_t K = 0; K <= TDrawRecord::Cap; ++K)
                      C.LineTo(static_cast<int>(K % 7), 3);
              }),
              Asks{Whole});
    // A new scale or system colours repaint the box whole; the press after
    // asks for what changed again.
    DrawPose(C, 10);
    FakeOf(*F.Form).SetRatio(1.5);
    F.Log.Repaints.clear();
    // At 1.5 the cover of a line's blocks holds its logical pixels and may
    // reach one further.
    const Asks At15 = Press([&] { DrawPose(C, 11); });
    ASSERT_EQ(At15.size(), 1u);
    const TRect Lines = Union(PoseBounds(10), PoseBounds(11));
    EXPECT_EQ(Union(At15[0], Lines), At15[0]);
    EXPECT_LE(At15[0].Width, Lines.Width + 2);
    EXPECT_LE(At15[0].Height, Lines.Height + 2);
    // Where a paint had no pixels and showed the background, the next press
    // asks for the whole box again, and the one after it for what changed.
    FakeOf(*F.Form).SetRatio(1.0);
    DrawPose(C, 12);
    FillLog Fill;
    FakeOf(Box).Input.Report(TPaintWithoutSurface{{0, 0, 200, 150}, Fill});
    EXPECT_EQ(Press([&] { DrawPose(C, 13); }), Asks{Whole});
    EXPECT_EQ(Press([&] { DrawPose(C, 14); }), Asks{Union(PoseBounds(13), PoseBounds(14))});
}

TEST(Layer, PaintingWhatThePressesAskedOnKeptPixelsLeavesTheWholePicture)
{
    Fixture F;
    TPaintBox& Box = *F.Form->Box;
    TCanvas& C = Box.Canvas();
    KeptPixels Pixels;
    struct Step {
        const char* What;
        std::function<void()> Do;
        // The area the backend asks for, in device pixels; by default what
        // the layer asked since the last paint.
        std::function<TDeviceRect()> Asked;
        // Whether the layer asks for less than the whole box.
        bool Less;
        // Whether the pixels then hold the whole picture: not where the
        // backend asked for less than the layer did.
        bool Whole = true;
    };
    double Ratio = 1.0;
    const auto AskedByLayer = [&] {
        TDeviceRect Asked;
        for (const TRect& R : F.Log.Repaints)
            Include(Asked, TScale(Ratio).Block(R.Left, R.Top, 1LL * R.Left + R.Width, 1LL * R.Top + R.Height));
        return Asked;
    };
    const auto All = [&] { return TScale(Ratio).Block(0, 0, Box.Width(), Box.Height()); };
    const auto Presses = [&](std::initializer_list<int> Poses) {
        for (const int Pose : Poses) {
            F.Form->Button->OnClick = [&C, Pose](TObject*) { DrawPose(C, Pose); };
            Testing::Press(*F.Form->Button);
        }
    };
    const Step Steps[] = {
        {"the first paint, nothing drawn", [] {}, All, false},
        {"a first press", [&] { Presses({0}); }, AskedByLayer, false},
        {"a second press", [&] { Presses({1}); }, AskedByLayer, true},
        {"three presses before one paint",
         [&] {
             Presses({2, 3, 4});
         },
         AskedByLayer, true},
        {"the same pose again", [&] { Presses({4}); }, AskedByLayer, true},
        {"a line drawn on, with no erase",
         [&] {
             C.MoveTo(5, 5);
             C.LineTo(190, 140);
         },
         AskedByLayer, true},
        {"a small fill of another colour on top",
         [&] {
             C.Brush.Color = 0x000000FF;
             C.FillRect({20, 20, 30, 10});
         },
         AskedByLayer, true},
        {"a press after them", [&] { Presses({3}); }, AskedByLayer, true},
        {"thick lines",
         [&] {
             C.Pen.Width = 3;
             Presses({4});
         },
         AskedByLayer, true},
        {"thin again",
         [&] {
             C.Pen.Width = 1;
             Presses({5});
         },
         AskedByLayer, true},
        {"an erase in another colour", [&] { DrawPose(C, 6, 0x00C0FFEE); }, AskedByLayer, false},
        {"a press on white again", [&] { Presses({7}); }, AskedByLayer, false},
        {"a part of the box exposed", [] {},
         [] {
             return TDeviceRect{10, 10, 50, 40};
         },
         false},
        {"a press, of which only half is painted", [&] { Presses({8}); },
         [] {
             return TDeviceRect{0, 0, 100, 150};
         },
         true, false},
        {"the whole box after it", [] {}, All, false},
        {"a press after that", [&] { Presses({9}); }, AskedByLayer, true},
        {"a screen of ratio 1.5", [&] { FakeOf(*F.Form).SetRatio(Ratio = 1.5); }, AskedByLayer, false},
        {"a press at 1.5", [&] { Presses({10}); }, AskedByLayer, true},
        {"two presses at 1.5",
         [&] {
             Presses({11, 12});
         },
         AskedByLayer, true},
        {"a screen of ratio 0.75", [&] { FakeOf(*F.Form).SetRatio(Ratio = 0.75); }, AskedByLayer, false},
        {"a press at 0.75", [&] { Presses({13}); }, AskedByLayer, true},
        {"a screen of ratio 2", [&] { FakeOf(*F.Form).SetRatio(Ratio = 2); }, AskedByLayer, false},
        {"a press at 2", [&] { Presses({14}); }, AskedByLayer, true},
        {"other system colours", [&] { FakeOf(*F.Form).SetBackground(0x00302010); }, AskedByLayer, false},
        {"a press in them", [&] { Presses({15}); }, AskedByLayer, true},
        {"a smaller box", [&] { F.Form->SetClientSize(120, 100); }, All, false},
        {"a press in it, its erase another than before", [&] { Presses({16}); }, AskedByLayer, false},
        {"the box grown back", [&] { F.Form->SetClientSize(200, 190); }, All, false},
        {"a press in it, again its erase another", [&] { Presses({17}); }, AskedByLayer, false},
        {"and another", [&] { Presses({18}); }, AskedByLayer, true},
    };
    for (const Step& S : Steps) {
        F.Log.Repaints.clear();
        S.Do();
        const TDeviceRect Asked = S.Asked();
        Pixels.Paint(Box, Ratio, Asked);
        const std::vector<std::uint32_t> Want = WholePicture(Box, Ratio);
        // Within what was asked, and where the backend painted all the layer
        // asked everywhere, the pixels are the whole picture's; outside what
        // was asked they are as they were.
        const TDeviceRect In = S.Whole ? All() : Intersect(Asked, All());
        for (int Y = In.Top; Y < In.Bottom; ++Y)
            for (int X = In.Left; X < In.Right; ++X) {
                const std::size_t K = static_cast<std::size_t>(Y) * Pixels.Device.Width + X;
                ASSERT_EQ(Pixels.Words[K], Want[K]) << S.What << ": device pixel " << X << ", " << Y;
            }
        EXPECT_TRUE(Pixels.OutsideUntouched) << S.What;
        const TDeviceRect Layer = AskedByLayer();
        if (S.Asked().Empty() || !(Asked == Layer)) continue;
        if (S.Less)
            EXPECT_NE(Intersect(Layer, All()), All()) << S.What << ": asked for the whole box where less had changed";
        else
            EXPECT_EQ(Intersect(Layer, All()), All()) << S.What << ": should have asked for the whole box";
    }
}

// What a paint of nothing answers to a backend that asks whether the
// picture is plain.
bool AskPlain(TPaintBox& Box, const TScale& Scale, TColor& Ground, TDeviceRect& Drawn)
{
    std::uint32_t Word = 0;
    TDeviceSurface Surface(&Word, 1, {0, 0, 1, 1});
    TPlain Plain;
    FakeOf(Box).Input.Report(TPaint{Scale, TDeviceRect{}, Surface, &Plain});
    if (Plain.Is) {
        Ground = Plain.Ground;
        Drawn = Plain.Drawn;
    }
    return Plain.Is;
}

TEST(Layer, APlainPictureIsItsGroundEverywhereButWhereItWasDrawn)
{
    Fixture F;
    TPaintBox& Box = *F.Form->Box;
    TCanvas& C = Box.Canvas();
    struct Step {
        const char* What;
        std::function<void()> Draw;
        bool Plain;
        TColor Ground = clWhite;
    };
    const std::vector<Step> Steps{
        {"nothing drawn yet", [] {}, false},
        {"lines with no erase before them", [&] { C.LineTo(30, 40); }, false},
        {"a press", [&] { DrawPose(C, 0); }, true},
        {"a press on another colour", [&] { DrawPose(C, 1, 0x00336699); }, true, 0x00336699},
        {"an erase alone",
         [&] {
             C.Brush.Color = 0x00102030;
             C.FillRect({0, 0, 200, 150});
         },
         true, 0x00102030},
        {"a press with a fill of its own after the erase",
         [&] {
             DrawPose(C, 2);
             C.Brush.Color = 0x000000FF;
             C.FillRect({150, 10, 30, 20});
         },
         true},
        {"a box grown past its erase", [&] { F.Form->SetClientSize(220, 190); }, false},
        {"a press at the new size", [&] { DrawPose(C, 3); }, false},
        {"an erase of the new size and a press",
         [&] {
             C.Brush.Color = clWhite;
             C.FillRect({0, 0, 220, 150});
             C.MoveTo(5, 5);
             C.LineTo(210, 140);
         },
         true},
        {"a flattened record",
         [&] {
             for (std::size_t K = 0; K <= TDrawRecord::Cap; ++K)
                 C.LineTo(static_cast<int>(K % 7), 3);
         },
         false},
    };
    for (const Step& S : Steps) {
        S.Draw();
        for (const double Ratio : {1.0, 0.75, 1.5, 2.0}) {
            SCOPED_TRACE(std::string(S.What) + " at " + std::to_string(Ratio));
            const TScale Scale(Ratio);
            TColor Ground = 0x00ABCDEF;
            TDeviceRect Drawn{1, 2, 3, 4};
            ASSERT_EQ(AskPlain(Box, Scale, Ground, Drawn), S.Plain);
            if (!S.Plain) continue;
            EXPECT_EQ(Ground, S.Ground);
            const TDeviceRect D = Scale.Block(0, 0, Box.Width(), Box.Height());
            EXPECT_EQ(Intersect(Drawn, D), Drawn) << "the drawn part lies within the box";
            const std::vector<std::uint32_t> Whole = WholePicture(Box, Ratio);
            const std::uint32_t Word = 0xFF000000u | (Ground & 0xFFFFFFu);
            for (int Y = 0; Y < D.Bottom; ++Y)
                for (int X = 0; X < D.Right; ++X) {
                    const bool In = X >= Drawn.Left && X < Drawn.Right && Y >= Drawn.Top && Y < Drawn.Bottom;
                    if (!In) {
                        ASSERT_EQ(Whole[static_cast<std::size_t>(Y) * D.Right + X], Word) << X << ", " << Y;
                    }
                }
        }
    }
    // At a ratio of 1 the drawn part is exactly the box of the lines' ends.
    F.Form->SetClientSize(200, 190);
    DrawPose(C, 4);
    TColor Ground = clBlack;
    TDeviceRect Drawn;
    ASSERT_TRUE(AskPlain(Box, TScale(1.0), Ground, Drawn));
    const TRect Pose = PoseBounds(4);
    EXPECT_EQ(Drawn, (TDeviceRect{Pose.Left, Pose.Top, Pose.Left + Pose.Width, Pose.Top + Pose.Height}));
    // An erase alone leaves nothing drawn.
    C.FillRect({0, 0, 200, 150});
    ASSERT_TRUE(AskPlain(Box, TScale(1.0), Ground, Drawn));
    EXPECT_TRUE(Drawn.Empty());
}
