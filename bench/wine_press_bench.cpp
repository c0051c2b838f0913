// A press of Rotate under Wine against floor-click, in one process and in
// interleaved rounds: BM_CLICK to the button and the repaints it asks for,
// until the window's pixels are flushed (GdiFlush). The client is
// W x (H + 40); "designed" keeps the button as its anchors make it, "strip"
// holds it to 40 pixels below the box. Prints wine_press/WxH/LAYOUT as data
// (bench/figures.h).
//
//   wine_press_bench W H designed|strip [ROUNDS [PRESSES]]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

#include "app/unit1.h"
#include "figures.h"
#include "fill_form_win32.h"
#include "ui/win32/ports.h"

namespace {

void Settle()
{
    MSG Message;
    while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
}

// Microseconds a press, over Count presses of Button in the window Form.
double Presses(int Count, HWND Button, HWND Form)
{
    return Bench::Micros(Count, [=] {
        SendMessageW(Button, BM_CLICK, 0, 0);
        RedrawWindow(Form, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
    });
}

} // namespace

int main(int argc, char* argv[])
{
    const int Width = argc > 3 ? std::atoi(argv[1]) : 0, Height = argc > 3 ? std::atoi(argv[2]) : 0;
    const bool Strip = argc > 3 && std::strcmp(argv[3], "strip") == 0;
    const int Rounds = argc > 4 ? std::atoi(argv[4]) : 15, Count = argc > 5 ? std::atoi(argv[5]) : 30;
    if (Width <= 0 || Height <= 0 || Rounds <= 0 || Count <= 0 || (!Strip && std::strcmp(argv[3], "designed") != 0)) {
        std::fprintf(stderr, "usage: wine_press_bench W H designed|strip [ROUNDS [PRESSES]], all numbers positive\n");
        return 2;
    }

    Ui::TApplication Application;
    Application.Initialize(argc, argv);
    Application.CreateForm(Form1);
    Form1->SetPosition(0, 0);
    Form1->SetClientSize(Width, Height + 40);
    if (Strip) Form1->Button1->SetBounds(0, Height, Width, 40);
    Form1->Show();
    const HWND Program = static_cast<Ui::Win32FormPort&>(Form1->Port()).Handle;
    const HWND Button = static_cast<Ui::Win32ButtonPort&>(Form1->Button1->Port()).Handle;
    const Bench::FillForm Floor = Bench::MakeFillForm(Width + 40, 0, Width, Height, Strip);
    if (!IsWindowVisible(Program) || !IsWindow(Button) || Floor.Window == nullptr || !IsWindowVisible(Floor.Window) ||
        Floor.Box == nullptr || Floor.Button == nullptr) {
        std::fprintf(stderr, "wine_press_bench: a window did not come\n");
        return 1;
    }
    // One untimed round of each, each settled as a timed one is.
    Settle();
    Presses(Count, Button, Program);
    Settle();
    Presses(Count, Floor.Button, Floor.Window);
    Settle();

    std::vector<double> P, F;
    // The two windows in turns, so that every round of either follows one
    // of the other's, and with what that one left in the queue handled: a
    // round that follows its own window's costs less.
    for (int R = 0; R < Rounds; ++R) {
        P.push_back(Presses(Count, Button, Program));
        Settle();
        F.push_back(Presses(Count, Floor.Button, Floor.Window));
        Settle();
    }
    Bench::PrintFigure("wine_press/" + std::to_string(Width) + "x" + std::to_string(Height) + "/" +
                           (Strip ? "strip" : "designed"),
                       "us", P, F);
    return 0;
}
