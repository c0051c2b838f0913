// The floor a press of Rotate is measured against: the same window "Form1"
// with a box that only fills itself white and the same "Rotate" button,
// both anchored on all four sides as the program's are; a click of the
// button asks the box for one repaint.
//
//   floor_qt
#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QWidget>

namespace {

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

class Form : public QWidget {
  public:
    Form() : FBox(new FillBox(this)), FButton(new QPushButton(QStringLiteral("Rotate"), this))
    {
        setWindowTitle(QStringLiteral("Form1"));
        move(290, 119);
        resize(360, 400);
        FBox->lower();
        FButton->setAutoDefault(true);
        QObject::connect(FButton, &QPushButton::clicked, FBox, [this] { FBox->update(); });
    }

  protected:
    // Designed at 360 x 400: the box at (0, 0, 360, 360), the button at
    // (0, 360, 360, 40), each keeping its distance to all four sides.
    void resizeEvent(QResizeEvent* Event) override
    {
        const int W = Event->size().width(), H = Event->size().height();
        FBox->setGeometry(0, 0, W, std::max(0, H - 40));
        FButton->setGeometry(0, 360, W, std::max(0, H - 360));
    }

  private:
    FillBox* FBox;
    QPushButton* FButton;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication App(argc, argv);
    Form Window;
    Window.show();
    return QApplication::exec();
}
