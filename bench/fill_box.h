// The floor a press of Rotate is measured against: the window "Form1" with a
// box that only fills itself white and the same "Rotate" button, both
// anchored on all four sides as the program's are. A click of the button
// asks the box for one repaint: the cheapest repaint Qt can make of a box of
// that size; or, given the rectangles a press asks for (Asks), of what the
// press asks: the whole box first, then each rectangle in turn.
#pragma once

#include <algorithm>
#include <vector>

#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QWidget>

namespace Bench {

class FillBox : public QWidget {
  public:
    explicit FillBox(QWidget* Parent) : QWidget(Parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_StaticContents);
    }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

class FillForm : public QWidget {
  public:
    FillForm() : Box(new FillBox(this)), Button(new QPushButton(QStringLiteral("Rotate"), this))
    {
        setWindowTitle(QStringLiteral("Form1"));
        move(290, 119);
        resize(360, 400);
        Box->lower();
        Button->setAutoDefault(true);
        // The button has the focus and is the default, as the program's is.
        Button->setFocus();
        Button->setDefault(true);
        QObject::connect(Button, &QPushButton::clicked, Box, [this] {
            Box->update(Clicks++ == 0 || Asks.empty() ? Box->rect() : Asks[(Clicks - 2) % Asks.size()]);
        });
    }

    // A box of W x H with the button held to a 40-pixel strip below it, as
    // the program's form is measured at each box size.
    void HoldToStrip(int W, int H)
    {
        ButtonTop = H;
        resize(W, H + 40);
    }

    FillBox* const Box;
    QPushButton* const Button;
    std::vector<QRect> Asks;

  protected:
    // Designed at 360 x 400: the box at (0, 0, 360, 360), the button at
    // (0, 360, 360, 40), each keeping its distance to all four sides.
    void resizeEvent(QResizeEvent* Event) override
    {
        const int W = Event->size().width(), H = Event->size().height();
        Box->setGeometry(0, 0, W, std::max(0, H - 40));
        Button->setGeometry(0, ButtonTop, W, std::max(0, H - ButtonTop));
    }

  private:
    int ButtonTop = 360;
    std::size_t Clicks = 0;
};

} // namespace Bench
