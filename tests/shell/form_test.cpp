/*
 * These tests drive the real form through presses, keys and resizes, then look at it from three
 * sides: the widgets' geometry, the pixels on the screen, and the state of the solid. Snapshot()
 * is compared with Model(n) to show that exactly n turns have happened, and Mismatch() must be
 * empty when the picture agrees with the current pose. That pose is shared state outside the form,
 * so a test that changes it directly has to put it back before the next press.
 */
#include <cstring>

#include "main_form.h"

namespace Testing {

TEST_F(MainForm, LayoutCaptionsAndFocusAreAsDesigned)
{
    EXPECT_EQ(Window()->windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(Window()->pos(), QPoint(290, 119));
    EXPECT_EQ(Window()->size(), QSize(360, 400));
    EXPECT_EQ(Button()->text(), QStringLiteral("Rotate"));
    EXPECT_EQ(Button()->geometry(), QRect(0, 360, 360, 40));
    EXPECT_EQ(Box()->geometry(), QRect(0, 0, 360, 360));
    EXPECT_TRUE(Window()->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_TRUE(Window()->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(Button()->hasFocus());
    // The button is stacked above the paint box.
    const QObjectList Children = Window()->children();
    // Qt lists sibling widgets from the bottom of the stack to the top, so the greater index lies
    // above. It matters once the window is taller than designed, because the two then overlap.
    EXPECT_GT(Children.indexOf(Button()), Children.indexOf(Box()));
}

// The box keeps 40 pixels free below it, while the button keeps its top at 360 and stretches to
// the window's bottom, never below a height of 0. At a height of 460 the box is 420 high and the
// button 100, so they overlap; at 300 they are 260 and 0. The cases run one after another on the
// same form, and the last returns to the designed size.
TEST_F(MainForm, ControlsFollowTheWindowOnResize)
{
    struct Case {
        int Width, Height;
        QRect Button, Box;
    };
    const Case Cases[] = {
        {360, 460, {0, 360, 360, 100}, {0, 0, 360, 420}}, {520, 400, {0, 360, 520, 40}, {0, 0, 520, 360}},
        {360, 380, {0, 360, 360, 20}, {0, 0, 360, 340}},  {360, 300, {0, 360, 360, 0}, {0, 0, 360, 260}},
        {360, 400, {0, 360, 360, 40}, {0, 0, 360, 360}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Width << " x " << C.Height);
        ResizeClient(C.Width, C.Height);
        EXPECT_EQ(Button()->geometry(), C.Button);
        EXPECT_EQ(Box()->geometry(), C.Box);
        EXPECT_EQ(Form1->PaintBox1->Width(), C.Box.width());
        EXPECT_EQ(Form1->PaintBox1->Height(), C.Box.height());
    }
}

TEST_F(MainForm, BeforeAnyPressTheBoxShowsTheFormsBackground)
{
    const QColor Background = Window()->palette().color(QPalette::Window);
    const Testing::Picture Shot = Screen();
    // A grid of every seventh pixel is enough to notice a drawing or an erase and keeps the loop
    // short.
    for (int Y = 0; Y < 360; Y += 7)
        for (int X = 0; X < 360; X += 7) {
            const std::uint8_t* C = Shot.At(X, Y);
            ASSERT_EQ(QColor(C[0], C[1], C[2]), Background) << "at " << X << ", " << Y;
        }
    // Showing the form must not turn the solid either.
    EXPECT_EQ(Snapshot(), Model(0));
}

TEST_F(MainForm, ANewSystemPaletteShowsInTheBoxWhereNothingWasDrawn)
{
    const QPalette Before = QApplication::palette();
    QPalette After = Before;
    After.setColor(QPalette::Window, QColor(200, 100, 50));
    QApplication::setPalette(After);
    QApplication::processEvents();
    const QColor Took = Window()->palette().color(QPalette::Window);
    const Testing::Picture Shot = Screen();
    // The palette belongs to the whole application, so it is put back before the first assertion.
    // A failing ASSERT leaves the test at once and would otherwise hand the changed colours to the
    // tests that follow.
    QApplication::setPalette(Before);
    QApplication::processEvents();
    ASSERT_EQ(Took, QColor(200, 100, 50)) << "the form did not take the palette";
    for (int Y = 0; Y < 360; Y += 7)
        for (int X = 0; X < 360; X += 7) {
            const std::uint8_t* C = Shot.At(X, Y);
            ASSERT_EQ(QColor(C[0], C[1], C[2]), QColor(200, 100, 50)) << "at " << X << ", " << Y;
        }
}

TEST_F(MainForm, OnePressErasesTurnsOnceAndDraws)
{
    Press();
    EXPECT_EQ(Snapshot(), Model(1));
    EXPECT_EQ(Mismatch(), "");
}

// Thirty presses make one full round. The picture of the first press is kept so that the 31st can
// be compared with it pixel by pixel.
TEST_F(MainForm, TheThirtiethPressShowsTheInitialPoseAndTheNextTheFirst)
{
    Press();
    const Testing::Picture First = BoxShot();
    Press(29);
    EXPECT_EQ(Snapshot(), Model(30));
    const Store Turned = Snapshot();
    // Only the pose is replaced here; the screen still shows the 30th press. Mismatch() therefore
    // compares that picture with the initial pose.
    Wireframe::SetInitialPose();
    EXPECT_EQ(Mismatch(), "") << "the 30th press against the initial pose";
    // Without this the next press would turn from the initial pose just set, and not from the
    // state that thirty presses really left.
    Restore(Turned);
    Press();
    EXPECT_EQ(BoxShot().Rgb, First.Rgb);
}

// Each way of making the window repaint must bring back the same pixels, and the solid's state is
// compared at the end to show that no repaint counted as a press.
TEST_F(MainForm, RepaintsKeepThePictureAndTurnNothing)
{
    Press(2);
    const Testing::Picture Drawn = BoxShot();
    const Store Turned = Snapshot();

    Window()->hide();
    Window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    EXPECT_EQ(BoxShot().Rgb, Drawn.Rgb) << "after hide and show";

    Window()->showMinimized();
    Window()->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(BoxShot().Rgb, Drawn.Rgb) << "after minimise";

    // Growing shows the form's background where no press has erased yet.
    ResizeClient(420, 460);
    // The box is now 420 x 420, so a picture of it would not match the size of Drawn. The screen
    // is read instead, and its first 360 rows and columns are compared with the old picture.
    const Testing::Picture Grown = Screen();
    const QColor Background = Window()->palette().color(QPalette::Window);
    // Column 400 lies inside the grown box but right of the 360 columns that the presses erased.
    const std::uint8_t* Strip = Grown.At(400, 100);
    EXPECT_EQ(QColor(Strip[0], Strip[1], Strip[2]), Background);
    for (int Y = 0; Y < 360; ++Y)
        for (int X = 0; X < 360; ++X)
            ASSERT_EQ(0, std::memcmp(Grown.At(X, Y), Drawn.At(X, Y), 3)) << "at " << X << ", " << Y;

    ResizeClient(360, 400);
    EXPECT_EQ(BoxShot().Rgb, Drawn.Rgb) << "after growing and shrinking back";

    // Shrinking hides part of the picture for a while, not for good.
    for (const QSize Small : {QSize(200, 250), QSize(1, 1)}) {
        // At 200 x 250 the box keeps 210 rows, and at 1 x 1 it has none at all. The full picture
        // must return from both.
        ResizeClient(Small.width(), Small.height());
        ResizeClient(360, 400);
        EXPECT_EQ(BoxShot().Rgb, Drawn.Rgb)
            << "after shrinking to " << Small.width() << " x " << Small.height() << " and growing back";
    }
    EXPECT_EQ(Snapshot(), Turned);
}

// The first size makes the box larger than designed, 500 x 420 with the button over its lower
// rows, and the second makes it 300 x 350. Each press must fit the solid to the box as it is then,
// and each turns it once.
TEST_F(MainForm, ThePressAfterAResizeUsesTheNewFitSize)
{
    ResizeClient(500, 460);
    Press();
    EXPECT_EQ(Mismatch(), "");
    ResizeClient(300, 390);
    Press();
    EXPECT_EQ(Mismatch(), "");
    EXPECT_EQ(Snapshot(), Model(2));
}

TEST_F(MainForm, APressOnAnEmptyPaintBoxTurnsTheSolidAndLeavesItEmpty)
{
    // A picture before it, which the press into the empty box must not keep.
    Press();
    // The button is squeezed to nothing as well, but keeps the keyboard focus.
    ResizeClient(40, 40);
    // Everything after this relies on the box having no rows, so the test stops here if the layout
    // left it any.
    ASSERT_EQ(Form1->PaintBox1->Height(), 0);
    const Testing::Picture Before = Screen();
    // The button has no height left to click on, so the press comes from the keyboard.
    QTest::keyClick(Button(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(Snapshot(), Model(2));
    EXPECT_EQ(Screen().Rgb, Before.Rgb) << "the squeezed form changed on the press";
    // Grown back, the box shows neither the picture before nor any trace of
    // that press: not even the point that every corner was projected to, and
    // no erase.
    ResizeClient(360, 400);
    const QColor Background = Window()->palette().color(QPalette::Window);
    const Testing::Picture Grown = BoxShot();
    for (int Y = 0; Y < Grown.Height; ++Y)
        for (int X = 0; X < Grown.Width; ++X) {
            const std::uint8_t* C = Grown.At(X, Y);
            ASSERT_EQ(QColor(C[0], C[1], C[2]), Background) << "at " << X << ", " << Y;
        }
    // The next press turns once more from there and draws that pose.
    Press();
    // The press into the empty box counted as the second turn, so this is the third, although the
    // second was never seen.
    EXPECT_EQ(Snapshot(), Model(3));
    EXPECT_EQ(Mismatch(), "");
}

TEST_F(MainForm, SpaceOnTheFocusedButtonPressesIt)
{
    ASSERT_EQ(QApplication::focusWidget(), Button());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(Snapshot(), Model(1));
    EXPECT_EQ(Mismatch(), "");
}

} // namespace Testing

namespace Testing {

// With thirty presses to a round, this goes round three times and ten presses further, so an error
// that builds up over many turns has room to show.
TEST_F(MainForm, AHundredPressesShowTheHundredthPose)
{
    Press(100);
    EXPECT_EQ(Snapshot(), Model(100));
    EXPECT_EQ(Mismatch(), "");
}

} // namespace Testing

namespace Testing {

// Draws straight on the canvas without any press, so the lines can reach much further than the
// solid's edges do.
TEST_F(MainForm, CanvasLinesAreClippedToTheBoxWhereverTheyReach)
{
    Ui::TCanvas& Canvas = Form1->PaintBox1->Canvas();
    Canvas.FillRect({0, 0, 360, 360});
    struct Line {
        int X1, Y1, X2, Y2;
    };
    // Across the box from far outside, near and beyond the direct drawing's
    // reach, and wholly outside it.
    const Line Lines[] = {
        {-100, 180, 460, 180}, {-2000000, -2000000, 2000000, 2000000}, {-2147483647, 10, 2147483647, 10},
        {500, 500, 900, 900},  {180, -1000000000, 180, 1000000000},
    };
    for (const Line& L : Lines) {
        Canvas.MoveTo(L.X1, L.Y1);
        Canvas.LineTo(L.X2, L.Y2);
        // Clipping must affect only the pixels. The pen stays at the end that was asked for, even
        // far outside the box, because the next LineTo starts there.
        EXPECT_EQ(Canvas.PenPos().X, L.X2);
    }
    // Lets the pending repaint reach the screen before the picture is taken.
    QApplication::processEvents();
    const Picture Shot = Screen();
    for (const auto& [X, Y] :
         {std::pair{0, 180}, {359, 180}, {0, 0}, {200, 200}, {359, 359}, {100, 10}, {180, 0}, {180, 359}})
        EXPECT_TRUE(Shot.IsBlack(X, Y)) << "at " << X << ", " << Y;
    // Neither point lies on any of the lines: they avoid rows 10 and 180, column 180 and the
    // diagonal. They show that the fill is still there and that no line strayed.
    EXPECT_TRUE(Shot.IsWhite(300, 100));
    EXPECT_TRUE(Shot.IsWhite(10, 300));
}

} // namespace Testing

namespace Testing {

TEST_F(MainForm, ReturnEnterAndSpacePressTheFocusedButtonAndTabKeepsTheFocus)
{
    int Presses = 0;
    for (const Qt::Key Key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Backtab}) {
        QTest::keyClick(QApplication::focusWidget(), Key);
        // The two Tab keys must not turn the solid, so the expected count stays at 3 for them.
        if (Key != Qt::Key_Tab && Key != Qt::Key_Backtab) ++Presses;
        EXPECT_EQ(QApplication::focusWidget(), Button()) << "after key " << Key;
        EXPECT_EQ(Snapshot(), Model(Presses)) << "after key " << Key;
    }
    EXPECT_EQ(Mismatch(), "");
}

// The button's height is 0 at 200 x 200, because its top stays at 360. Growing by 200 from that
// squeezed height would give 200, but the designed 40 must return, so the anchors may not be taken
// from the squeezed geometry.
TEST_F(MainForm, SettingTheClientSizeAnchorsTheControlsAnew)
{
    Form1->SetClientSize(200, 200);
    QApplication::processEvents();
    EXPECT_EQ(Form1->PaintBox1->Width(), 200);
    EXPECT_EQ(Form1->PaintBox1->Height(), 160);
    EXPECT_EQ(Box()->geometry(), QRect(0, 0, 200, 160));
    EXPECT_EQ(Button()->geometry(), QRect(0, 360, 200, 0));
    Press();
    Form1->SetClientSize(360, 400);
    QApplication::processEvents();
    EXPECT_EQ(Button()->geometry(), QRect(0, 360, 360, 40));
    EXPECT_EQ(Box()->geometry(), QRect(0, 0, 360, 360));
}

} // namespace Testing
