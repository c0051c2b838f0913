// Draws the program's icon, the frustum as the program shows it after its
// first press, at each size of the icon group: antialiased, with lines as
// thick as the size allows to stay legible. Writes <size>.png into the folder
// given on the command line.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include "wireframe/drawing.h"
#include "wireframe/solid.h"

namespace {

// A large fit size keeps sub-pixel detail.
constexpr int Fine = 1 << 20;

// Keeps the drawing's pen moves as a path, so that the icon shows exactly the
// edges the program draws.
class PathSurface : public Wireframe::DrawingSurface {
  public:
    std::int32_t Width() const override { return Fine; }
    std::int32_t Height() const override { return Fine; }
    void EraseAll() override {}
    void MovePen(std::int32_t X, std::int32_t Y) override { Path.moveTo(X, Y); }
    void DrawLineTo(std::int32_t X, std::int32_t Y) override { Path.lineTo(X, Y); }
    QPainterPath Path;
};

QImage DrawIcon(int Size)
{
    PathSurface Surface;
    Wireframe::DrawSolid(Surface);
    const QRectF Bounds = Surface.Path.boundingRect();

    const qreal Line = Size <= 16 ? 1.0 : Size <= 32 ? 1.5 : Size / 32.0;
    const qreal Margin = Size * 0.14 + Line / 2;
    const qreal Scale = (Size - 2 * Margin) / std::max(Bounds.width(), Bounds.height());
    const QPointF Offset((Size - Bounds.width() * Scale) / 2, (Size - Bounds.height() * Scale) / 2);

    QImage Icon(Size, Size, QImage::Format_ARGB32);
    Icon.fill(Qt::transparent);
    QPainter Painter(&Icon);
    Painter.setRenderHint(QPainter::Antialiasing);

    // A white card with a soft edge, like the program's drawing area.
    const qreal Edge = std::max(1.0, Size / 64.0);
    const QRectF Card(Edge / 2, Edge / 2, Size - Edge, Size - Edge);
    Painter.setPen(QPen(QColor(0x80, 0x80, 0x80), Edge));
    Painter.setBrush(Qt::white);
    Painter.drawRoundedRect(Card, Size * 0.12, Size * 0.12);

    QTransform Fit;
    Fit.translate(Offset.x(), Offset.y());
    Fit.scale(Scale, Scale);
    Fit.translate(-Bounds.left(), -Bounds.top());
    const QPainterPath Edges = Fit.map(Surface.Path);
    Painter.setPen(QPen(Qt::black, Line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawPath(Edges);
    return Icon;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication App(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon FOLDER\n");
        return 2;
    }
    Wireframe::SetInitialPose();
    Wireframe::RotateSolid();
    for (int Size : {512, 256, 192, 128, 64, 48, 32, 16}) {
        const QString File = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/%1.png").arg(Size);
        if (!DrawIcon(Size).save(File, "PNG")) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", qPrintable(File));
            return 1;
        }
    }
    return 0;
}
