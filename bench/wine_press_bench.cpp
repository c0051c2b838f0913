// A press of Rotate under Wine against floor-click, in one process and in
// interleaved rounds: the program's own form, and the same window in plain
// Win32 whose box only fills itself white and whose button's click
// invalidates the box. A press is BM_CLICK to the button and the repaints it
// asks for, until the window's pixels are flushed (GdiFlush).
//
//   wine_press_bench W H designed|strip [ROUNDS [PRESSES]]
//
// The client is W x (H + 40); "designed" keeps the button as its anchors
// make it, "strip" holds it to 40 pixels below the box. Prints the figure
// wine_press/WxH/designed or /strip as data (bench/figures.h): the medians
// over the rounds with their spread, and the spread of each round's pair.
#include <chrono>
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

int Width, Height;
bool Strip;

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
    const auto Start = std::chrono::steady_clock::now();
    for (int K = 0; K < Count; ++K) {
        SendMessageW(Button, BM_CLICK, 0, 0);
        RedrawWindow(Form, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start).count() / Count;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: wine_press_bench W H designed|strip [ROUNDS [PRESSES]]\n");
        return 2;
    }
    Width = std::atoi(argv[1]);
    Height = std::atoi(argv[2]);
    Strip = std::strcmp(argv[3], "strip") == 0;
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
    Settle();
    Presses(Count, Button, Program);
    Presses(Count, Floor.Button, Floor.Window);

    std::vector<double> P, F;
    for (int R = 0; R < Rounds; ++R) {
        if (R % 2 == 0) {
            P.push_back(Presses(Count, Button, Program));
            F.push_back(Presses(Count, Floor.Button, Floor.Window));
        } else {
            F.push_back(Presses(Count, Floor.Button, Floor.Window));
            P.push_back(Presses(Count, Button, Program));
        }
        Settle();
    }
    if (Bench::SpreadOf(F).Min <= 0 || Bench::SpreadOf(P).Min <= 0) {
        std::fprintf(stderr, "wine_press_bench: the clock gave no time\n");
        return 1;
    }
    Bench::PrintFigure("wine_press/" + std::to_string(Width) + "x" + std::to_string(Height) + "/" +
                           (Strip ? "strip" : "designed"),
                       "us", Bench::SpreadOf(P), Bench::SpreadOf(F), Bench::PairedRatio(P, F), 1);
    return 0;
}
