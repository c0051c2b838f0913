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
