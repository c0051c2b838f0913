#include <cstddef>
#include <cstdint>
#include <optional>

#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include "ui/qt/ports.h"
#include "ui/qt/repaint_area.h"
#include "ui/raster.h"

namespace Ui {

namespace {

QColor ToQColor(TColor Color)
{
    return QColor(RedOf(Color), GreenOf(Color), BlueOf(Color));
}

// Qt's own fill through the painter, in device pixels of the box: the
// fastest there is.
void FillThrough(QPainter& Painter, const TDeviceRect& Rect, TColor Color)
{
    Painter.fillRect(QRect(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top), ToQColor(Color));
}

// A surface that fills through the painter and has no pixels to write into.
class PainterFill : public TFillSurface {
  public:
    PainterFill(QPainter& Painter, const TDeviceRect& Bounds) : TFillSurface(Bounds), FPainter(Painter) {}
    void Fill(const TDeviceRect& Rect, TColor Color) override { FillThrough(FPainter, Rect, Color); }

  private:
    QPainter& FPainter;
};

// The window's backing store, written straight into: what it holds is what
// the screen shows; large fills go through the painter. Every colour is
// opaque, so its word is the same in RGB32 and in premultiplied ARGB32.
class BackingStoreSurface : public TDeviceSurface {
  public:
    BackingStoreSurface(QImage& Image, QPoint Origin, QPainter& Painter)
        : TDeviceSurface(reinterpret_cast<std::uint32_t*>(Image.bits()), Image.bytesPerLine() / 4,
                         {-Origin.x(), -Origin.y(), Image.width() - Origin.x(), Image.height() - Origin.y()}),
          FPainter(Painter)
    {
    }
    void Fill(const TDeviceRect& Rect, TColor Color) override { FillThrough(FPainter, Rect, Color); }
    static bool Accepts(const QImage& Image)
    {
        const QImage::Format F = Image.format();
        return (F == QImage::Format_RGB32 || F == QImage::Format_ARGB32 || F == QImage::Format_ARGB32_Premultiplied) &&
               Image.bytesPerLine() % 4 == 0;
    }

  private:
    QPainter& FPainter;
};

// Any other surface: the area is written into an image of our own, which the
// painter then draws in one piece.
class ImageSurface : public TDeviceSurface {
  public:
    explicit ImageSurface(const QRect& Area)
        : TDeviceSurface(nullptr, 0, {}), FImage(Area.size(), QImage::Format_RGB32), FArea(Area)
    {
        Retarget(reinterpret_cast<std::uint32_t*>(FImage.bits()), FImage.bytesPerLine() / 4,
                 {Area.left(), Area.top(), Area.right() + 1, Area.bottom() + 1});
    }
    // False where there was no memory for the image.
    bool Made() const { return !FImage.isNull(); }
    void DrawOn(QPainter& Painter) const { Painter.drawImage(FArea.topLeft(), FImage); }

  private:
    QImage FImage;
    QRect FArea;
};

} // namespace

PaintBoxWidget::PaintBoxWidget(QWidget* Parent, TPaintBoxInput Input) : QWidget(Parent), FInput(Input)
{
    // The picture stays at the top-left corner when the box resizes.
    setAttribute(Qt::WA_StaticContents);
    // The layer writes every pixel of each repaint, the background included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void PaintBoxWidget::paintEvent(QPaintEvent* Event)
{
    QPainter Painter(this);
    // The scale of the surface painted on, which a grab may choose.
    const QTransform Device = Painter.deviceTransform();
    const TScale Scale(Device.m11() > 0 ? Device.m11() : devicePixelRatioF());
    const QPoint Origin(qRound(Device.dx()), qRound(Device.dy()));

    // The area Qt repaints, in device pixels of the surface.
    QRegion Region = Painter.paintEngine()->systemClip();
    if (Region.isEmpty())
        for (const QRect& R : Event->region()) {
            const TDeviceRect D = Scale.Block(R.left(), R.top(), R.right() + 1, R.bottom() + 1);
            Region += QRect(D.Left, D.Top, D.Right - D.Left, D.Bottom - D.Top).translated(Origin);
        }

    QPaintDevice* Target = Painter.paintEngine()->paintDevice();
    QImage* Image = Target != nullptr && Target->devType() == QInternal::Image ? static_cast<QImage*>(Target) : nullptr;
    // From here on the painter works in device pixels of the box: it does
    // already where the box is drawn at a scale of 1 at the surface's corner.
    if (!Device.isIdentity()) {
        Painter.setWorldTransform(Device.inverted());
        Painter.translate(Origin);
    }
    std::optional<BackingStoreSurface> Store;
    if (Image != nullptr && BackingStoreSurface::Accepts(*Image)) Store.emplace(*Image, Origin, Painter);
    for (const QRect& R : Region) {
        const QRect Local = R.translated(-Origin);
        const TDeviceRect Asked{Local.left(), Local.top(), Local.right() + 1, Local.bottom() + 1};
        if (Store) {
            FInput.Report(TPaint{Scale, Asked, *Store});
            continue;
        }
        ImageSurface Own(Local);
        if (!Own.Made()) {
            // No memory for the image now.
            PainterFill Fill(Painter, Asked);
            FInput.Report(TPaintWithoutSurface{Asked, Fill});
            continue;
        }
        FInput.Report(TPaint{Scale, Asked, Own});
        Own.DrawOn(Painter);
    }
}

QtPaintBoxPort::QtPaintBoxPort(TPaintBoxInput Input, QtFormPort& Form)
    : QtControlPort(new PaintBoxWidget(Form.Window(), Input))
{
}

void QtPaintBoxPort::Repaint(const TRect& Area, const TScale& Scale)
{
    const TRect A = QtRepaintArea(Area, Scale.Ratio());
    Native()->update(A.Left, A.Top, A.Width, A.Height);
}

} // namespace Ui
