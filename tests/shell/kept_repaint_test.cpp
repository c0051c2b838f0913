// What Qt repaints of a paint box for the layer's repaints at this scale, run
// once per QT_SCALE_FACTOR: lines drawn with no erase on a box whose corner
// lies between device pixels, and presses of the program's Rotate; the
// window's own pixels, kept from paint to paint, against the picture a whole
// paint of the window draws.
#include <algorithm>

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "main_form.h"

namespace Testing {

namespace {

class OffsetForm : public Ui::TForm {
  public:
    explicit OffsetForm(Ui::TApplication& Owner) : TForm(Owner)
    {
        SetClientSize(400, 300);
        Box = Add<Ui::TPaintBox>();
        Box->SetBounds(3, 7, 61, 43);
    }
    Ui::TPaintBox* Box;
};

// The window's pixels as Qt keeps them, where its platform can say.
QImage Kept(QWidget* Window)
{
    return Window->screen()->grabWindow(Window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The window as a whole paint draws it now.
QImage Whole(QWidget* Window)
{
    const qreal Ratio = Window->devicePixelRatioF();
    QImage Surface(Window->size() * Ratio, QImage::Format_RGB32);
    Surface.setDevicePixelRatio(Ratio);
    Surface.fill(Qt::magenta);
    Window->render(&Surface);
    return Surface;
}

// The bounds of every area a widget is asked to paint.
class PaintAreas : public QObject {
  public:
    QRect Bounds;
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint) Bounds |= static_cast<QPaintEvent*>(Event)->rect();
        return false;
    }
};

// Where the kept pixels of the window differ from a whole paint within the
// first Height logical rows of the box, or an empty string.
std::string KeptMismatch(QWidget* Window, QWidget* Box, int Height)
{
    const qreal Ratio = Window->devicePixelRatioF();
    // The backing store itself, all of it: the offscreen platform's grab
    // holds only as many device pixels as the window has logical ones.
    QPaintDevice* Store = Window->backingStore() ? Window->backingStore()->paintDevice() : nullptr;
    if (Store == nullptr || Store->devType() != QInternal::Image) return "the backing store is not an image";
    const QImage Got = static_cast<QImage*>(Store)->convertToFormat(QImage::Format_RGB32);
    const QImage Want = Whole(Window);
    const int Left = qRound(Box->x() * Ratio), Top = qRound(Box->y() * Ratio);
    const int Right = std::min(Left + qRound(Box->width() * Ratio), Want.width());
    const int Bottom = std::min(Top + qRound(Height * Ratio), Want.height());
    if (Got.width() < Right || Got.height() < Bottom)
        return "the platform shows less of the window than the box: " + std::to_string(Got.width()) + " x " +
               std::to_string(Got.height());
    for (int Y = Top; Y < Bottom; ++Y)
        for (int X = Left; X < Right; ++X)
            if (Got.pixel(X, Y) != Want.pixel(X, Y))
                return "device pixel " + std::to_string(X) + ", " + std::to_string(Y) + " of the window";
    return {};
}

} // namespace

TEST_F(MainForm, APressRepaintsWhatChangedAndTheWindowKeepsTheWholePicture)
{
    const qreal Ratio = Window()->devicePixelRatioF();
    const bool Whole1 = Ratio == qRound(Ratio);
    const auto Visible = [] { return std::min(Form1->PaintBox1->Height(), Form1->Button1->Top()); };
    Press();
    QApplication::processEvents();
    PaintAreas Areas;
    Box()->installEventFilter(&Areas);
    for (int K = 0; K < 6; ++K) {
        // A whole paint for the test comes as a paint event too: the areas
        // are those of the press alone.
        const QImage Before = Whole(Window());
        Areas.Bounds = {};
        Press();
        QApplication::processEvents();
        const QRect Asked = Areas.Bounds;
        const QImage After = Whole(Window());
        // The logical pixels whose device pixels changed in the box.
        QRect Changed;
        const QRect Device(qRound(Box()->x() * Ratio), qRound(Box()->y() * Ratio), qRound(Box()->width() * Ratio),
                           qRound(Visible() * Ratio));
        for (int Y = Device.top(); Y <= Device.bottom(); ++Y)
            for (int X = Device.left(); X <= Device.right(); ++X)
                if (Before.pixel(X, Y) != After.pixel(X, Y))
                    Changed |=
                        QRect(static_cast<int>(X / Ratio) - Box()->x(), static_cast<int>(Y / Ratio) - Box()->y(), 1, 1);
        ASSERT_FALSE(Changed.isEmpty()) << "press " << K << " changed nothing";
        // All that changed, and no more than a pixel or two beyond it (the
        // port's padding and Qt's rounding at a fractional ratio): well
        // short of the box.
        const int Slack = Whole1 ? 0 : 1;
        EXPECT_TRUE(Asked.adjusted(-Slack, -Slack, Slack, Slack).contains(Changed))
            << "press " << K << " at a ratio of " << Ratio << ": repainted " << Asked.x() << ", " << Asked.y() << " "
            << Asked.width() << " x " << Asked.height() << ", changed " << Changed.x() << ", " << Changed.y() << " "
            << Changed.width() << " x " << Changed.height();
        EXPECT_TRUE(Changed.adjusted(-3, -3, 3, 3).contains(Asked))
            << "press " << K << " at a ratio of " << Ratio << ": repainted " << Asked.x() << ", " << Asked.y() << " "
            << Asked.width() << " x " << Asked.height() << ", changed " << Changed.x() << ", " << Changed.y() << " "
            << Changed.width() << " x " << Changed.height();
        EXPECT_LT(Asked.width() * Asked.height(), Box()->width() * Visible() / 2);
    }
    Box()->removeEventFilter(&Areas);
    EXPECT_EQ(KeptMismatch(Window(), Box(), Visible()), "") << "after presses at a ratio of " << Ratio;
    // Several presses before one paint, a part of the box exposed, a new
    // size and presses in it: the kept pixels are still the whole picture.
    Press(3);
    QApplication::processEvents();
    Box()->repaint(QRect(20, 30, 50, 40));
    EXPECT_EQ(KeptMismatch(Window(), Box(), Visible()), "") << "after three presses at a ratio of " << Ratio;
    ResizeClient(420, 470);
    Press(2);
    QApplication::processEvents();
    EXPECT_EQ(KeptMismatch(Window(), Box(), Visible()), "") << "after a resize at a ratio of " << Ratio;
}

TEST(QtRepaint, LinesDrawnWithNoEraseShowWhereAWholePaintDrawsThem)
{
    OffsetForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->Show();
    QWidget* Window = Ui::WindowOf(*Form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window));
    const qreal Ratio = Window->devicePixelRatioF();
    Ui::TCanvas& C = Form->Box->Canvas();
    C.FillRect({0, 0, 61, 43});
    QApplication::processEvents();
    // Short lines all over the box and across its edges, thin and thick,
    // each repainted on its own before the next.
    for (int K = 0; K < 120; ++K) {
        C.Pen.Width = 1 + K % 3;
        C.Pen.Color = K % 2 ? Ui::clBlack : 0x0000FF;
        const int X = (K * 37) % 67 - 3, Y = (K * 23) % 49 - 3;
        C.MoveTo(X, Y);
        C.LineTo(X + (K * 7) % 9 - 4, Y + (K * 5) % 7 - 3);
        QApplication::processEvents();
    }
    const QImage Got = Kept(Window), Want = Whole(Window);
    // The box in the device pixels of the window, whose corner Qt places
    // on the nearest device pixel.
    const int Left = qRound(3 * Ratio), Top = qRound(7 * Ratio);
    const int Right = Left + qRound(61 * Ratio), Bottom = Top + qRound(43 * Ratio);
    ASSERT_GE(Got.width(), Right) << "the platform shows less of the window than the box";
    ASSERT_GE(Got.height(), Bottom) << "the platform shows less of the window than the box";
    for (int Y = Top; Y < Bottom; ++Y)
        for (int X = Left; X < Right; ++X)
            ASSERT_EQ(Got.pixel(X, Y), Want.pixel(X, Y))
                << "device pixel " << X << ", " << Y << " of the window at a ratio of " << Ratio;
    Window->hide();
}

} // namespace Testing
