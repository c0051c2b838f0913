// The program's own main form over the platform that only writes down what
// it is asked: a press of Rotate asks for one repaint and turns the solid.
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

} // namespace

TEST(ProgramForm, APressOfRotateAsksOneRepaintOfTheBoxAndTurnsThePoseOneStep)
{
    Wireframe::SetInitialPose();
    const std::vector<double> Initial = Store();
    Wireframe::RotateSolid();
    const std::vector<double> OneStep = Store();
    Wireframe::RotateSolid();
    const std::vector<double> TwoSteps = Store();

    Testing::PortLog Log;
    TApplication App{std::make_unique<Testing::FakePlatform>(Log)};
    App.CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    // FormCreate set the initial pose again.
    EXPECT_EQ(Store(), Initial);
    EXPECT_EQ(Form1->PaintBox1->Width(), 360);
    EXPECT_EQ(Form1->PaintBox1->Height(), 360);

    for (const auto& After : {OneStep, TwoSteps}) {
        Log.Repaints.clear();
        Testing::Press(*Form1->Button1);
        EXPECT_EQ(Log.Repaints, (std::vector<TRect>{{0, 0, 360, 360}}));
        EXPECT_EQ(Store(), After);
    }
    Form1 = nullptr;
}
