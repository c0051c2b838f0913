// The floors of the Qt program as programs of their own: the fill-only
// window of 360 x 400, or with W H a box of W x H above a 40-pixel button,
// as box_window W H; with --empty, an empty Qt 6 window of the main window's
// size and place, what the toolkit costs to start, and with --with-button
// one captioned push button in it, for what text costs; with --asks, the
// fill-only window that repaints what each press asks, the rectangles of
// ASKS (press_screen_bench writes them).
//
//   floor_qt [W H | --empty [--with-button] | --asks ASKS]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <QApplication>

#include "fill_box.h"

int main(int argc, char* argv[])
{
    const bool Empty = argc > 1 && std::strcmp(argv[1], "--empty") == 0;
    const bool WithButton = Empty && argc == 3 && std::strcmp(argv[2], "--with-button") == 0;
    const bool Asked = argc == 3 && std::strcmp(argv[1], "--asks") == 0, Sized = argc == 3 && !Empty && !Asked;
    const int Width = Sized ? std::atoi(argv[1]) : 360, Height = Sized ? std::atoi(argv[2]) : 360;
    if (argc > 3 || (Empty && argc == 3 && !WithButton) || (!Empty && argc == 2) || Width <= 0 || Height <= 0) {
        std::fprintf(stderr, "usage: floor_qt [W H | --empty [--with-button] | --asks ASKS], with a box of two "
                             "positive numbers\n");
        return 2;
    }
    std::vector<QRect> Asks;
    std::ifstream File(Asked ? argv[2] : "/dev/null");
    for (int X, Y, W, H; File >> X >> Y >> W >> H;)
        Asks.emplace_back(X, Y, W, H);
    if (Asked && Asks.empty()) {
        std::fprintf(stderr, "floor_qt: no rectangles in %s\n", argv[2]);
        return 2;
    }
    QApplication App(argc, argv);
    if (Empty) {
        QWidget Window;
        Window.setWindowTitle(QStringLiteral("Form1"));
        Window.move(290, 119);
        Window.resize(360, 400);
        if (WithButton) (new QPushButton(QStringLiteral("Rotate"), &Window))->setGeometry(0, 360, 360, 40);
        Window.show();
        return QApplication::exec();
    }
    Bench::FillForm Window;
    Window.Asks = Asks;
    if (Sized) Window.HoldToStrip(Width, Height);
    Window.show();
    return QApplication::exec();
}
