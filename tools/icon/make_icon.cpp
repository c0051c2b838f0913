// Draws the program's icon, the frustum as the program shows it after its
// first press, at each size of the icon group: antialiased, with lines as
// thick as the size allows to stay legible. Writes <size>.png into the folder
// given on the command line.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "wireframe/drawing.h"
#include "wireframe/solid.h"

namespace {

// The loops the program draws; a large fit size keeps sub-pixel detail.
constexpr int Loops[4][5] = {{0, 1, 2, 3, 0}, {4, 5, 6, 7, 4}, {0, 4, 7, 3, 0}, {1, 2, 6, 5, 1}};
constexpr int Fine = 1 << 20;

QImage DrawIcon(int Size)
{
    std::vector<QPointF> Points;
    for (int I = 0; I < Wireframe::VertexCount; ++I) {
        const Wireframe::PixelPoint P = Wireframe::ProjectVertex(I, Fine);
        Points.emplace_back(P.X, P.Y);
    }
    qreal Left = Points[0].x(), Right = Left, Top = Points[0].y(), Bottom = Top;
    for (const QPointF& P : Points) {
        Left = std::min(Left, P.x());
        Right = std::max(Right, P.x());
        Top = std::min(Top, P.y());
        Bottom = std::max(Bottom, P.y());
    }

    const qreal Line = Size <= 16 ? 1.0 : Size <= 32 ? 1.5 : Size / 32.0;
    const qreal Margin = Size * 0.14 + Line / 2;
    const qreal Scale = (Size - 2 * Margin) / std::max(Right - Left, Bottom - Top);
    const QPointF Offset((Size - (Right - Left) * Scale) / 2, (Size - (Bottom - Top) * Scale) / 2);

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

    QPainterPath Edges;
    for (const auto& Loop : Loops) {
        auto Map = [&](int I) { return (Points[I] - QPointF(Left, Top)) * Scale + Offset; };
        Edges.moveTo(Map(Loop[0]));
        for (int K = 1; K < 5; ++K)
            Edges.lineTo(Map(Loop[K]));
    }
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
    for (int Size : {256, 128, 64, 48, 32, 16}) {
        const QString File = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/%1.png").arg(Size);
        if (!DrawIcon(Size).save(File, "PNG")) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", qPrintable(File));
            return 1;
        }
    }
    return 0;
}
