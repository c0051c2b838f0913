// Many presses and many sizes, as fast as the event loop takes them.
#include <fstream>
#include <random>
#include <string>

#include <QMouseEvent>

#include "main_form.h"

namespace Testing {

namespace {

// A press and a release of the left button in the middle of Button, queued
// behind everything else the event loop has to do.
void PostClick(QWidget* Button)
{
    const QPointF Middle = QRectF(Button->rect()).center();
    const QPointF Global = Button->mapToGlobal(Middle);
    for (QEvent::Type Type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            Button, new QMouseEvent(Type, Middle, Global, Qt::LeftButton,
                                    Type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
}

} // namespace

TEST_F(MainForm, APressStormTurnsOncePerPress)
{
    constexpr int Presses = 10000;
    for (int K = 0; K < Presses; ++K)
        PostClick(Button());
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();

    EXPECT_EQ(Snapshot(), Model(Presses));
    EXPECT_EQ(Mismatch(), "");
}

TEST_F(MainForm, AResizeStormKeepsTheRecordToOnePress)
{
    std::mt19937 Random(20261222);
    std::uniform_int_distribution<int> Width(0, 4000), Height(0, 3000);
    const Ui::TDrawRecord& Record = Form1->PaintBox1->Canvas().Record();
    int Presses = 0;
    for (int K = 0; K < 1000; ++K) {
        const int W = K == 0 ? 0 : Width(Random), H = K == 0 ? 0 : Height(Random);
        ResizeClient(W, H);
        QTest::keyClick(Button(), Qt::Key_Space);
        ++Presses;
        // Each press erases the whole box first: what came before is gone,
        // and what is left is one erase and at most the sixteen lines.
        ASSERT_LE(Record.Ops().size(), 17u) << "after the press at " << W << " x " << H;
        ASSERT_EQ(Record.FlatSize(), (Ui::TSize{})) << "after the press at " << W << " x " << H;
        ASSERT_EQ(Record.Covers({Form1->PaintBox1->Width(), Form1->PaintBox1->Height()}),
                  Form1->PaintBox1->Width() > 0 && Form1->PaintBox1->Height() > 0);
    }
    EXPECT_EQ(Snapshot(), Model(Presses));
    ResizeClient(360, 400);
    QTest::keyClick(Button(), Qt::Key_Space);
    EXPECT_EQ(Mismatch(), "");
}

} // namespace Testing
