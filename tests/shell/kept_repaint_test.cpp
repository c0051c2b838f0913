// What Qt repaints of a paint box for the layer's repaints at this scale, run
// once per QT_SCALE_FACTOR: lines drawn with no erase on a box whose corner
// lies between device pixels, and the window's own pixels, kept from paint
// to paint, against the picture a whole paint of the window draws.
#include <QApplication>
#include <QImage>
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

} // namespace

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
