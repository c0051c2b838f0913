// An empty Qt 6 window of the main window's size and place: what the toolkit
// itself costs to start. With --with-button it also holds one push button
// with a caption, to show what text on the screen costs the toolkit.
#include <cstring>

#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    bool WithButton = false;
    for (int K = 1; K < argc; ++K)
        WithButton = WithButton || std::strcmp(argv[K], "--with-button") == 0;
    QApplication App(argc, argv);
    QWidget Window;
    Window.setWindowTitle(QStringLiteral("Form1"));
    Window.move(290, 119);
    Window.resize(360, 400);
    if (WithButton) (new QPushButton(QStringLiteral("Rotate"), &Window))->setGeometry(0, 360, 360, 40);
    Window.show();
    return QApplication::exec();
}
