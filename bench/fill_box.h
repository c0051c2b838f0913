// A box that only fills itself, in a window with a button strip below it:
// the cheapest repaint Qt can make of a box of that size.
#pragma once

#include <QPainter>
#include <QPushButton>
#include <QWidget>

namespace Bench {

class FillBox : public QWidget {
  public:
    explicit FillBox(QWidget* Parent) : QWidget(Parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

class FillWindow : public QWidget {
  public:
    FillWindow(int Width, int Height)
    {
        setWindowTitle(QStringLiteral("Form1"));
        move(290, 119);
        resize(Width, Height + 40);
        Box = new FillBox(this);
        Box->setGeometry(0, 0, Width, Height);
        (new QPushButton(QStringLiteral("Rotate"), this))->setGeometry(0, Height, Width, 40);
    }
    FillBox* Box;
};

} // namespace Bench
