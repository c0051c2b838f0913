// The program's own main form with a paint box of W x H after one press,
// the button held to a 40-pixel strip below the box: what a window of that
// size costs the program, on either backend.
//
//   box_window W H
#include <cstdlib>

#include "app/unit1.h"
#include "ui/forms.h"
#ifdef _WIN32
#include "ui/win32/ports.h"
#else
#include "ui/qt/ports.h"
#endif

int main(int argc, char* argv[])
{
    const int Width = argc > 2 ? std::atoi(argv[1]) : 360, Height = argc > 2 ? std::atoi(argv[2]) : 360;
    Ui::TApplication Application;
    Application.Initialize(argc, argv);
    Application.CreateForm(Form1);
    Form1->SetClientSize(Width, Height + 40);
    Form1->Button1->SetBounds(0, Height, Width, 40);
    Ui::InputOf(*Form1->Button1).Report(Ui::TPressed{});
    return Application.Run();
}
