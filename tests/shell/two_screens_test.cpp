// A move between two screens of scales 1 and 2.
#include <QEvent>
#include <QObject>
#include <QPaintEvent>

#include "main_form.h"

namespace Testing {

namespace {

// Notes the ratio of every paint of the whole widget that it gets from the
// platform itself.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(QWidget* Widget) : FWidget(Widget) { Widget->installEventFilter(this); }
    ~PaintWatch() override { FWidget->removeEventFilter(this); }
    std::vector<double> Ratios;

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched == FWidget && Event->type() == QEvent::Paint &&
            static_cast<QPaintEvent*>(Event)->region().contains(FWidget->rect()))
            Ratios.push_back(FWidget->devicePixelRatioF());
        return false;
    }

  private:
    QWidget* FWidget;
};

} // namespace

// Run with two screens of scales 1 and 2: moving the window between them
// repaints the box at the new scale, with no press between, and what it
// shows is the last press drawn sharp at that scale. (The offscreen
// platform's own copy of a window keeps to logical pixels, so the window's
// rendering is what is looked at.) two_screens.json gives the second screen
// its scale as X11 does, by its logical DPI (192 over a base of 96): Qt 6.8
// takes a window's ratio from the platform's window, which the offscreen
// platform keeps at 1, so a screen's own "dpr" no longer reaches the window.
TEST_F(MainForm, MovingToAScreenOfAnotherScaleDrawsThePictureAgainSharp)
{
    // Fewer screens is a broken set-up, never a reason to test nothing.
    ASSERT_GE(QGuiApplication::screens().size(), 2) << "the platform gave fewer than two screens";
    Window()->move(10, 10);
    Press(3);
    QTest::qWait(50);
    const Store Turned = Snapshot();
    for (const auto& [Where, Left, Ratio] :
         {std::tuple{"moved to the second screen", 1300, 2.0}, std::tuple{"moved back", 10, 1.0}}) {
        SCOPED_TRACE(Where);
        PaintWatch Watch(Box());
        Window()->move(Left, 10);
        QTest::qWait(100);
        ASSERT_EQ(Window()->devicePixelRatioF(), Ratio);
        EXPECT_NE(std::find(Watch.Ratios.begin(), Watch.Ratios.end(), Ratio), Watch.Ratios.end())
            << "no repaint of the whole box at the new ratio";
        const Picture Shot = Screen();
        EXPECT_EQ(LineRuleMismatch(Shot, 0, 0, Ratio, ExpectCurrentPose(360, 360, 360)), "")
            << Shot.Width << " x " << Shot.Height << " on the screen";
    }
    EXPECT_EQ(Snapshot(), Turned) << "a move turned the solid";
}

} // namespace Testing
