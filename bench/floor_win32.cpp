// The floor of the Windows program as a program of its own, with the
// program's resources: the window "Form1" of 360 x 400 at the program's
// place whose box only fills itself; with W H, a box of W x H above a
// button held to a 40-pixel strip, the size the program's form has in
// box_window W H.
//
//   floor_win32 [W H]
#include <cstdio>
#include <cstdlib>

#include "fill_form_win32.h"

int main(int argc, char* argv[])
{
    const int W = argc == 3 ? std::atoi(argv[1]) : 360, H = argc == 3 ? std::atoi(argv[2]) : 360;
    if ((argc != 1 && argc != 3) || W <= 0 || H <= 0) {
        std::fprintf(stderr, "usage: floor_win32 [W H], the box's size in two positive numbers\n");
        return 2;
    }
    const Bench::FillForm Form = Bench::MakeFillForm(290, 119, W, H, argc == 3);
    if (Form.Window == nullptr || Form.Box == nullptr || Form.Button == nullptr) {
        std::fprintf(stderr, "floor_win32: the window did not come\n");
        return 1;
    }
    // The button has the focus, as the program's has.
    SetFocus(Form.Button);
    MSG Message;
    while (GetMessageW(&Message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(Form.Window, &Message)) continue;
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
    return 0;
}
