// The program's own main form over the platform that only writes down what
// it is asked: a press of Rotate asks for one repaint of what changed and
// turns the solid.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "app/unit1.h"
#include "layer/fake_platform.h"
#include "ui/forms.h"
#include "wireframe/solid.h"

using namespace Ui;

namespace {

std::vector<double> Store()
{
    std::vector<double> All;
    for (const double* Axis : {Wireframe::VertexX, Wireframe::VertexY, Wireframe::VertexZ})
        All.insert(All.end(), Axis, Axis + Wireframe::VertexCount);
    return All;
}

// The box's picture, whole, at a ratio of 1.
std::vector<std::uint32_t> Picture(TPaintBox& Box)
{
    std::vector<std::uint32_t> Words(static_cast<std::size_t>(Box.Width()) * Box.Height());
    const TDeviceRect All{0, 0, Box.Width(), Box.Height()};
    TDeviceSurface Surface(Words.data(), Box.Width(), All);
    Testing::FakeOf(Box).Input.Report(Ui::TPaint{TScale(1.0), All, Surface});
    return Words;
}

} // namespace

TEST(ProgramForm, APressOfRotateAsksOneRepaintOfTheBoxAndTurnsThePoseOneStep)
{
    Wireframe::SetInitialPose();
    const std::vector<double> Initial = Store();
    Wireframe::RotateSolid();
    const std::vector<double> OneStep = Store();
    Wireframe::RotateSolid();
    const std::vector<double> TwoSteps = Store();
    Wireframe::RotateSolid();
    const std::vector<double> ThreeSteps = Store();

    Testing::PortLog Log;
    TApplication App{std::make_unique<Testing::FakePlatform>(Log)};
    App.CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    // FormCreate set the initial pose again.
    EXPECT_EQ(Store(), Initial);
    EXPECT_EQ(Form1->PaintBox1->Width(), 360);
    EXPECT_EQ(Form1->PaintBox1->Height(), 360);

    // The first press replaces the background: all of the box.
    Log.Repaints.clear();
    Testing::Press(*Form1->Button1);
    EXPECT_EQ(Log.Repaints, (std::vector<TRect>{{0, 0, 360, 360}}));
    EXPECT_EQ(Store(), OneStep);
    TPaintBox& Box = *Form1->PaintBox1;
    for (const auto& After : {TwoSteps, ThreeSteps}) {
        const std::vector<std::uint32_t> Before = Picture(Box);
        Log.Repaints.clear();
        Testing::Press(*Form1->Button1);
        EXPECT_EQ(Store(), After);
        ASSERT_EQ(Log.Repaints.size(), 1u);
        // It holds every pixel that changed, and is well short of the box.
        const TRect R = Log.Repaints[0];
        const std::vector<std::uint32_t> Now = Picture(Box);
        int Changed = 0;
        for (int Y = 0; Y < 360; ++Y)
            for (int X = 0; X < 360; ++X)
                if (Now[static_cast<std::size_t>(Y) * 360 + X] != Before[static_cast<std::size_t>(Y) * 360 + X]) {
                    ++Changed;
                    EXPECT_TRUE(X >= R.Left && X < R.Left + R.Width && Y >= R.Top && Y < R.Top + R.Height)
                        << "pixel " << X << ", " << Y << " changed outside the repaint asked";
                }
        EXPECT_GT(Changed, 0);
        EXPECT_LT(R.Width * R.Height, 360 * 360 / 2);
    }
    Form1 = nullptr;
}
