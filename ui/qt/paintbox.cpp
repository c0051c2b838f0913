#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/qt/native.h"

namespace Ui {

namespace {

QColor ToQColor(TColor Color)
{
    return QColor(RedOf(Color), GreenOf(Color), BlueOf(Color));
}

QSize DeviceSize(QSize Logical, qreal Ratio)
{
    return {qRound(Logical.width() * Ratio), qRound(Logical.height() * Ratio)};
}

} // namespace

PaintBoxWidget::PaintBoxWidget(QWidget* Parent) : QWidget(Parent)
{
    // The picture stays at the top-left corner when the box resizes.
    setAttribute(Qt::WA_StaticContents);
    setFocusPolicy(Qt::NoFocus);
}

QImage& PaintBoxWidget::Picture()
{
    const qreal Ratio = devicePixelRatioF();
    const QSize Wanted = DeviceSize(size(), Ratio);
    if (FPicture.size() != Wanted || FPicture.devicePixelRatio() != Ratio) {
        QImage Grown(Wanted, QImage::Format_ARGB32_Premultiplied);
        Grown.fill(Qt::transparent);
        if (!FPicture.isNull() && !Grown.isNull()) {
            QPainter Copy(&Grown);
            Copy.setCompositionMode(QPainter::CompositionMode_Source);
            Copy.drawImage(0, 0,
                           FPicture.copy(0, 0, std::min(FPicture.width(), Wanted.width()),
                                         std::min(FPicture.height(), Wanted.height())));
        }
        Grown.setDevicePixelRatio(Ratio);
        FPicture = std::move(Grown);
    }
    return FPicture;
}

void PaintBoxWidget::paintEvent(QPaintEvent* Event)
{
    if (FPicture.isNull()) return;
    QPainter Screen(this);
    Screen.setClipRegion(Event->region());
    Screen.drawImage(0, 0, FPicture);
}

void PaintBoxWidget::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    // The picture shrinks with the box, so memory follows the size; it never
    // grows here: a part no press has erased yet shows the form's background.
    if (FPicture.isNull()) return;
    const QSize Device = DeviceSize(Event->size(), FPicture.devicePixelRatio());
    if (Device.width() < FPicture.width() || Device.height() < FPicture.height()) {
        const qreal Ratio = FPicture.devicePixelRatio();
        QImage Cropped = FPicture.copy(0, 0, std::min(Device.width(), FPicture.width()),
                                       std::min(Device.height(), FPicture.height()));
        Cropped.setDevicePixelRatio(Ratio);
        FPicture = Cropped.isNull() ? QImage() : std::move(Cropped);
    }
}

void PaintBoxCanvas::FillPixels(const TRect& Rect, TColor Color)
{
    QImage& Picture = FBox.Picture();
    if (Picture.isNull()) return;
    QPainter Painter(&Picture);
    Painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect Area(Rect.Left, Rect.Top, Rect.Width, Rect.Height);
    Painter.fillRect(Area, ToQColor(Color));
    FBox.update(Area);
}

void PaintBoxCanvas::DrawLinePixels(TPoint From, TPoint To, TColor Color, int Width)
{
    QImage& Picture = FBox.Picture();
    if (Picture.isNull()) return;
    QPainter Painter(&Picture);
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.setPen(QPen(ToQColor(Color), Width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    Painter.drawLine(From.X, From.Y, To.X, To.Y);
    const QRect Touched = QRect(QPoint(From.X, From.Y), QPoint(To.X, To.Y)).normalized();
    FBox.update(Touched.adjusted(-Width, -Width, Width, Width));
}

TPaintBox::TPaintBox(TForm& Owner) : TControl(Owner), FImpl(std::make_unique<Impl>())
{
    FImpl->Box = std::make_unique<PaintBoxWidget>(Owner.Native().Window.get());
    // A drawing area lies below the form's windowed controls.
    FImpl->Box->lower();
    FImpl->Canvas = std::make_unique<PaintBoxCanvas>(*FImpl->Box);
}

TPaintBox::~TPaintBox() = default;

TCanvas& TPaintBox::Canvas()
{
    return *FImpl->Canvas;
}

void TPaintBox::Place(const TRect& Bounds)
{
    FImpl->Box->setGeometry(Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height);
}

} // namespace Ui
