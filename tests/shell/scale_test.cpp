// The picture on a screen of any scale, run once per QT_SCALE_FACTOR: pure
// black on white, every edge max(1, round(r)) device pixels across at every
// step, placed on the device block of the logical pixel it passes; at a
// ratio of 1 exactly the pixels of the integer line walk.
#include "main_form.h"

namespace Testing {

TEST_F(MainForm, AtThisScaleEveryEdgeKeepsTheLineRule)
{
    const double Ratio = Window()->devicePixelRatioF();
    const auto Check = [Ratio](const char* When) {
        const Expectation E = ExpectCurrentPose(Form1->PaintBox1->Width(), Form1->PaintBox1->Height(),
                                                std::min(Form1->PaintBox1->Height(), Form1->Button1->Top()));
        EXPECT_EQ(LineRuleMismatch(Screen(), 0, 0, Ratio, E), "") << When << " at a ratio of " << Ratio;
    };
    Press();
    Check("after one press");
    Press(6);
    Check("after seven presses");
    ResizeClient(431, 467);
    Press();
    Check("after a resize and a press");
    // Shrinking and growing back shows the same picture again, sharp.
    const Picture Before = BoxShot();
    ResizeClient(200, 250);
    ResizeClient(431, 467);
    EXPECT_EQ(BoxShot().Rgb, Before.Rgb) << "after shrinking and growing back at a ratio of " << Ratio;
}

} // namespace Testing

namespace Testing {

// Run with two screens of scales 1 and 2: moving the window between them
// draws the last press again at the new scale, with no press between. (The
// offscreen platform's own copy of a window keeps to logical pixels, so the
// window's rendering is what is looked at.)
TEST_F(MainForm, MovingToAScreenOfAnotherScaleDrawsThePictureAgainSharp)
{
    if (QGuiApplication::screens().size() < 2) GTEST_SKIP() << "needs two screens";
    const auto Check = [](const char* When) {
        QTest::qWait(50);
        const double Ratio = Window()->devicePixelRatioF();
        const Expectation E = ExpectCurrentPose(360, 360, 360);
        const Picture Shot = Screen();
        EXPECT_EQ(LineRuleMismatch(Shot, 0, 0, Ratio, E), "")
            << When << " at a ratio of " << Ratio << ", " << Shot.Width << " x " << Shot.Height << " on the screen";
        return Ratio;
    };
    Window()->move(10, 10);
    Press(3);
    const Store Turned = Snapshot();
    EXPECT_EQ(Check("on the first screen"), 1.0);
    Window()->move(1300, 10);
    EXPECT_EQ(Check("moved to the second screen"), 2.0);
    Window()->move(10, 10);
    EXPECT_EQ(Check("moved back"), 1.0);
    EXPECT_EQ(Snapshot(), Turned) << "a move turned the solid";
}

} // namespace Testing
