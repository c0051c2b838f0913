// Many presses and many sizes, as fast as the event loop takes them.
#include <random>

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

TEST_F(MainForm, AResizeStormKeepsThePictureTheSizeOfTheBox)
{
    std::mt19937 Random(20261222);
    std::uniform_int_distribution<int> Width(0, 4000), Height(0, 3000);
    int Presses = 0;
    for (int K = 0; K < 1000; ++K) {
        const int W = K == 0 ? 0 : Width(Random), H = K == 0 ? 0 : Height(Random);
        ResizeClient(W, H);
        const struct {
            int Width, Height;
        } Box{Form1->PaintBox1->Width(), Form1->PaintBox1->Height()};
        const QImage& Kept = Form1->PaintBox1->Native().Box->KeptPicture();
        // Never more than the box holds, even before the press.
        ASSERT_LE(Kept.width(), Box.Width) << "after resizing to " << W << " x " << H;
        ASSERT_LE(Kept.height(), Box.Height) << "after resizing to " << W << " x " << H;

        QTest::keyClick(Button(), Qt::Key_Space);
        ++Presses;
        if (Box.Width > 0 && Box.Height > 0) {
            ASSERT_EQ(Kept.size(), QSize(Box.Width, Box.Height)) << "after the press at " << W << " x " << H;
        } else {
            ASSERT_TRUE(Kept.isNull()) << "an empty box keeps no picture";
        }
    }
    EXPECT_EQ(Snapshot(), Model(Presses));
    ResizeClient(360, 400);
    QTest::keyClick(Button(), Qt::Key_Space);
    EXPECT_EQ(Mismatch(), "");
}

} // namespace Testing
