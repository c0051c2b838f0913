#include <cstdlib>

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

// A solid line one pixel wide, both ends drawn, written straight into the
// picture: the general line drawing of Qt's raster engine costs a few
// microseconds a line, several times the rest of a press. Lines whose ends
// lie farther out than Reach are left to Qt, whose clipping bounds the work.
bool DrawThinLine(QImage& Picture, QPoint From, QPoint To, QRgb Color)
{
    constexpr int Reach = 1 << 20;
    const auto Near = [](QPoint P) { return P.x() >= -Reach && P.x() <= Reach && P.y() >= -Reach && P.y() <= Reach; };
    if (Picture.format() != QImage::Format_RGB32 || Picture.devicePixelRatio() != 1.0 || !Near(From) || !Near(To))
        return false;
    const int Width = Picture.width(), Height = Picture.height();
    const qsizetype Stride = Picture.bytesPerLine();
    uchar* const Bits = Picture.bits();
    const int Dx = std::abs(To.x() - From.x()), Dy = -std::abs(To.y() - From.y());
    const int StepX = From.x() < To.x() ? 1 : -1, StepY = From.y() < To.y() ? 1 : -1;
    int X = From.x(), Y = From.y(), Error = Dx + Dy;
    for (;;) {
        if (X >= 0 && X < Width && Y >= 0 && Y < Height) reinterpret_cast<QRgb*>(Bits + Y * Stride)[X] = Color;
        if (X == To.x() && Y == To.y()) return true;
        const int Twice = 2 * Error;
        if (Twice >= Dy) {
            Error += Dy;
            X += StepX;
        }
        if (Twice <= Dx) {
            Error += Dx;
            Y += StepY;
        }
    }
}

// The part of a box of size Box that a line of pen width Width may touch.
// Computed wide and clamped first: the ends may lie anywhere in 32 bits.
QRect TouchedArea(TPoint From, TPoint To, int Width, QSize Box)
{
    const auto Side = [Width](int A, int B, int Extent, bool Low) {
        const long long Edge = Low ? std::min<long long>(A, B) - Width : std::max<long long>(A, B) + Width;
        return static_cast<int>(std::clamp<long long>(Edge, 0, Extent));
    };
    const int Left = Side(From.X, To.X, Box.width(), true), Right = Side(From.X, To.X, Box.width(), false);
    const int Top = Side(From.Y, To.Y, Box.height(), true), Bottom = Side(From.Y, To.Y, Box.height(), false);
    return QRect(Left, Top, Right - Left, Bottom - Top);
}

} // namespace

PaintBoxWidget::PaintBoxWidget(QWidget* Parent) : QWidget(Parent)
{
    // The picture stays at the top-left corner when the box resizes.
    setAttribute(Qt::WA_StaticContents);
    setFocusPolicy(Qt::NoFocus);
}

void PaintBoxWidget::Adopt(QImage Picture)
{
    FPainter.reset();
    FPicture = std::move(Picture);
    // Where the picture covers the whole box, nothing beneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent,
                 !FPicture.isNull() && FPicture.size() == DeviceSize(size(), FPicture.devicePixelRatio()));
}

QPainter& PaintBoxWidget::Painter()
{
    const qreal Ratio = devicePixelRatioF();
    const QSize Wanted = DeviceSize(size(), Ratio);
    if (FPicture.size() != Wanted || FPicture.devicePixelRatio() != Ratio) {
        FPainter.reset();
        QImage Grown;
        if (!Wanted.isEmpty()) {
            Grown = QImage(Wanted, QImage::Format_RGB32);
            Grown.fill(palette().color(QPalette::Window));
            if (!FPicture.isNull()) {
                QPainter Copy(&Grown);
                Copy.drawImage(QPoint(0, 0), FPicture,
                               QRect(0, 0, std::min(FPicture.width(), Wanted.width()),
                                     std::min(FPicture.height(), Wanted.height())));
            }
            Grown.setDevicePixelRatio(Ratio);
        }
        Adopt(std::move(Grown));
    }
    if (!FPainter && !FPicture.isNull()) {
        FPainter = std::make_unique<QPainter>(&FPicture);
        FPainter->setRenderHint(QPainter::Antialiasing, false);
        // The picture is opaque and so is every colour drawn on it: plain
        // copies, no blending.
        FPainter->setCompositionMode(QPainter::CompositionMode_Source);
    }
    return *FPainter;
}

void PaintBoxWidget::paintEvent(QPaintEvent* Event)
{
    FPainter.reset();
    if (FPicture.isNull()) return;
    QPainter Screen(this);
    Screen.setClipRegion(Event->region());
    // The picture is opaque: a copy, not a blend.
    Screen.setCompositionMode(QPainter::CompositionMode_Source);
    Screen.drawImage(0, 0, FPicture);
}

void PaintBoxWidget::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    // The picture shrinks with the box, so memory follows the size; it never
    // grows here: a part no press has erased yet shows the form's background.
    if (FPicture.isNull()) return;
    const qreal Ratio = FPicture.devicePixelRatio();
    const QSize Device = DeviceSize(Event->size(), Ratio);
    const QSize Kept = FPicture.size().boundedTo(Device);
    QImage Cropped;
    if (!Kept.isEmpty()) {
        FPainter.reset();
        Cropped = Kept == FPicture.size() ? FPicture : FPicture.copy(QRect(QPoint(0, 0), Kept));
        Cropped.setDevicePixelRatio(Ratio);
    }
    Adopt(std::move(Cropped));
}

void PaintBoxCanvas::FillPixels(const TRect& Rect, TColor Color)
{
    if (FBox.size().isEmpty()) return;
    const QRect Area(Rect.Left, Rect.Top, Rect.Width, Rect.Height);
    FBox.Painter().fillRect(Area, ToQColor(Color));
    FBox.update(Area);
}

void PaintBoxCanvas::DrawLinePixels(TPoint From, TPoint To, TColor Color, int Width)
{
    if (FBox.size().isEmpty()) return;
    QPainter& Painter = FBox.Painter();
    const QRect Touched = TouchedArea(From, To, Width, FBox.size());
    if (Width == 1 && DrawThinLine(FBox.Picture(), {From.X, From.Y}, {To.X, To.Y}, ToQColor(Color).rgb())) {
        FBox.update(Touched);
        return;
    }
    // A cosmetic pen, sized in device pixels, takes the raster engine's
    // direct line drawing rather than its stroker.
    QPen Pen(ToQColor(Color), Width * FBox.KeptPicture().devicePixelRatio(), Qt::SolidLine, Qt::SquareCap,
             Qt::MiterJoin);
    Pen.setCosmetic(true);
    if (Painter.pen() != Pen) Painter.setPen(Pen);
    Painter.drawLine(From.X, From.Y, To.X, To.Y);
    FBox.update(Touched);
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
