// The toolkit's floor for a window of a given size: a box of W x H that only
// fills itself white on every repaint, above a captioned button in a
// 40-pixel strip.
//
//   fill_box_qt W H
#include <cstdlib>

#include <QApplication>

#include "fill_box.h"

int main(int argc, char* argv[])
{
    const int Width = argc > 2 ? std::atoi(argv[1]) : 360, Height = argc > 2 ? std::atoi(argv[2]) : 360;
    QApplication App(argc, argv);
    Bench::FillWindow Window(Width, Height);
    Window.show();
    return QApplication::exec();
}
