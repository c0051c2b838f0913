// The fill-only floor as a program of its own. Without arguments it is the
// designed window of 360 x 400, to be resized and clicked from outside; with
// W H its box is W x H above a button held to a 40-pixel strip, the size the
// program's form has in box_window W H.
//
//   floor_qt [W H]
#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "fill_box.h"

int main(int argc, char* argv[])
{
    if (argc != 1 && argc != 3) {
        std::fprintf(stderr, "usage: floor_qt [W H]\n");
        return 2;
    }
    QApplication App(argc, argv);
    Bench::FillForm Window;
    if (argc == 3) {
        const int Width = std::atoi(argv[1]), Height = std::atoi(argv[2]);
        if (Width <= 0 || Height <= 0) {
            std::fprintf(stderr, "floor_qt: the box's size must be two positive numbers\n");
            return 2;
        }
        Window.HoldToStrip(Width, Height);
    }
    Window.show();
    return QApplication::exec();
}
