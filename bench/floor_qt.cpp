// The floors of the Qt program as programs of their own: the fill-only
// window of 360 x 400, or with W H a box of W x H above a 40-pixel button,
// as box_window W H; with --empty, an empty Qt 6 window of the main window's
// size and place, what the toolkit costs to start, and with --with-button
// one captioned push button in it, for what text costs.
//
//   floor_qt [W H | --empty [--with-button]]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QApplication>

#include "fill_box.h"

int main(int argc, char* argv[])
{
    const bool Empty = argc > 1 && std::strcmp(argv[1], "--empty") == 0;
    const bool WithButton = Empty && argc == 3 && std::strcmp(argv[2], "--with-button") == 0;
    const int Width = argc == 3 && !Empty ? std::atoi(argv[1]) : 360,
              Height = argc == 3 && !Empty ? std::atoi(argv[2]) : 360;
    if (argc > 3 || (Empty && argc == 3 && !WithButton) || (!Empty && argc == 2) || Width <= 0 || Height <= 0) {
        std::fprintf(stderr, "usage: floor_qt [W H | --empty [--with-button]], with a box of two positive numbers\n");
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
    if (argc == 3) Window.HoldToStrip(Width, Height);
    Window.show();
    return QApplication::exec();
}
