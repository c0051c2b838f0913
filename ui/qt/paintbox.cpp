#include <algorithm>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include "ui/qt/native.h"
#include "ui/raster.h"

namespace Ui {

namespace {

// The rows replayed at a time, in bytes: well within a core's cache.
constexpr std::size_t BandBytes = 128 * 1024;

QRgb ToRgb(TColor Color)
{
    return qRgb(RedOf(Color), GreenOf(Color), BlueOf(Color));
}

// A row of Count words, as fast as the memory takes them.
void FillRow(QRgb* Row, int Count, QRgb Word)
{
#if defined(__SSE2__)
    for (; Count > 0 && (reinterpret_cast<quintptr>(Row) & 15) != 0; --Count)
        *Row++ = Word;
    const __m128i Four = _mm_set1_epi32(static_cast<int>(Word));
    for (; Count >= 16; Count -= 16, Row += 16) {
        auto* Block = reinterpret_cast<__m128i*>(Row);
        _mm_store_si128(Block, Four);
        _mm_store_si128(Block + 1, Four);
        _mm_store_si128(Block + 2, Four);
        _mm_store_si128(Block + 3, Four);
    }
#endif
    std::fill_n(Row, Count, Word);
}

// Writes rectangles straight into the window's backing store: Qt's general
// fills and lines cost several times the rest of a press. Every colour is
// opaque, so it is the same word in RGB32 and in premultiplied ARGB32.
class BackingStoreSink : public TDeviceSink {
  public:
    BackingStoreSink(QImage& Image, QPoint Origin)
        : FBits(Image.bits()), FStride(Image.bytesPerLine()), FBounds{0, 0, Image.width(), Image.height()},
          FOrigin(Origin)
    {
    }
    static bool Accepts(const QImage& Image)
    {
        const QImage::Format F = Image.format();
        return F == QImage::Format_RGB32 || F == QImage::Format_ARGB32 || F == QImage::Format_ARGB32_Premultiplied;
    }
    void Fill(const TDeviceRect& Rect, TColor Color) override
    {
        const TDeviceRect R = Intersect(
            {Rect.Left + FOrigin.x(), Rect.Top + FOrigin.y(), Rect.Right + FOrigin.x(), Rect.Bottom + FOrigin.y()},
            FBounds);
        if (R.Empty()) return;
        const QRgb Word = ToRgb(Color);
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            FillRow(reinterpret_cast<QRgb*>(FBits + Y * FStride) + R.Left, R.Right - R.Left, Word);
    }

  private:
    uchar* FBits;
    qsizetype FStride;
    TDeviceRect FBounds;
    QPoint FOrigin;
};

// Any other surface: the painter, set to draw in device pixels.
class PainterSink : public TDeviceSink {
  public:
    explicit PainterSink(QPainter& Painter) : FPainter(Painter) {}
    void Fill(const TDeviceRect& Rect, TColor Color) override
    {
        FPainter.fillRect(QRect(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top),
                          QColor(ToRgb(Color)));
    }

  private:
    QPainter& FPainter;
};

} // namespace

PaintBoxWidget::PaintBoxWidget(QWidget* Parent, TPaintBox& Box) : QWidget(Parent), FBox(Box)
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

    QPaintDevice* Surface = Painter.paintEngine()->paintDevice();
    QImage* Image =
        Surface != nullptr && Surface->devType() == QInternal::Image ? static_cast<QImage*>(Surface) : nullptr;
    std::optional<BackingStoreSink> Store;
    std::optional<PainterSink> Fallback;
    if (Image != nullptr && BackingStoreSink::Accepts(*Image)) {
        Store.emplace(*Image, Origin);
    } else {
        Painter.setWorldTransform(Device.inverted());
        Painter.translate(Origin);
        Fallback.emplace(Painter);
    }
    TDeviceSink& Sink = Store ? static_cast<TDeviceSink&>(*Store) : *Fallback;
    const QColor Window = palette().color(QPalette::Window);
    const TColor Background = static_cast<TColor>(Window.red() | (Window.green() << 8) | (Window.blue() << 16));
    for (const QRect& R : Region) {
        const QRect Local = R.translated(-Origin);
        // Band by band, a few rows at a time: the lines then find the rows
        // the erase has just written still in the cache.
        const int Band = std::max(1, static_cast<int>(BandBytes / (sizeof(QRgb) * std::max(1, Local.width()))));
        for (int Top = Local.top(); Top <= Local.bottom(); Top += Band)
            FBox.Paint(Scale, {Local.left(), Top, Local.right() + 1, std::min(Top + Band, Local.bottom() + 1)}, Sink,
                       Background);
    }
}

QtPaintBoxPort::QtPaintBoxPort(TPaintBox& Box, QtFormPort& Form) : QtControlPort(new PaintBoxWidget(Form.Window(), Box))
{
    // A drawing area lies below the form's other controls.
    Native()->lower();
}

void QtPaintBoxPort::Repaint(const TRect& Area)
{
    Native()->update(Area.Left, Area.Top, Area.Width, Area.Height);
}

} // namespace Ui
