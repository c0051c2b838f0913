// A press, as far as the X server, against the cheapest repaint Qt makes of
// a box of the same size, both on Qt's X11 platform in one process and in
// turns: each round times a run of presses of the program's own form, then
// a run of repaints of a box that only fills itself. A press ends when the
// X server holds the picture: one round trip after Qt's flush.
//
// Then the press's in-process share: the handler and the replay of the
// record into a picture of the box's size, against one fill of it.
//
//   press_screen_bench W H [ROUNDS]
//
// Prints the figures screen/WxH and share/WxH as data (bench/figures.h).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "app/unit1.h"
#include "figures.h"
#include "fill_box.h"
#include "ui/qt/ports.h"

void RoundTrip(void* Connection);

namespace {

using Clock = std::chrono::steady_clock;

// Microseconds per run of Body, over Count runs.
double Micros(int Count, const std::function<void()>& Body)
{
    const auto Start = Clock::now();
    for (int K = 0; K < Count; ++K)
        Body();
    return std::chrono::duration<double, std::micro>(Clock::now() - Start).count() / Count;
}

// The figure WHAT/WxH: the program's times against the floor's, the ratio of
// the medians, and the spread of the ratio of each round's pair.
void Report(const char* What, int W, int H, const std::vector<double>& Program, const std::vector<double>& Floor)
{
    Bench::PrintFigure(std::string(What) + "/" + std::to_string(W) + "x" + std::to_string(H), "us",
                       Bench::SpreadOf(Program), Bench::SpreadOf(Floor), Bench::PairedRatio(Program, Floor), 1);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: press_screen_bench W H [ROUNDS]\n");
        return 2;
    }
    const int W = std::atoi(argv[1]), H = std::atoi(argv[2]), Rounds = argc > 3 ? std::atoi(argv[3]) : 15;
    if (W <= 0 || H <= 0 || Rounds <= 0) {
        std::fprintf(stderr, "press_screen_bench: the box's size and the rounds must be positive numbers\n");
        return 2;
    }
    const int PerRound = std::max(3, static_cast<int>(4e6 / (double(W) * H)));
    Ui::TApplication Application;
    Application.Initialize(argc, argv);
    auto* X11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (X11 == nullptr) {
        std::fprintf(stderr, "press_screen_bench: needs Qt's X11 platform\n");
        return 1;
    }
    void* X = X11->display();

    // Side by side, so that neither window hides the other on the screen.
    Application.CreateForm(Form1);
    Form1->SetPosition(0, 0);
    Form1->SetClientSize(W, H + 40);
    Form1->Button1->SetBounds(0, H, W, 40);
    QWidget* Program = Ui::WindowOf(*Form1);
    Form1->Show();
    Bench::FillForm Floor;
    Floor.HoldToStrip(W, H);
    Floor.move(W + 20, 0);
    Floor.show();
    if (!QTest::qWaitForWindowExposed(Program) || !QTest::qWaitForWindowExposed(&Floor)) {
        std::fprintf(stderr, "press_screen_bench: the windows did not show on the X server\n");
        return 1;
    }

    const auto ToScreen = [X](QWidget* Window) {
        QApplication::sendPostedEvents(Window, QEvent::UpdateRequest);
        RoundTrip(X);
    };
    const auto Press = [&] {
        Ui::InputOf(*Form1->Button1).Pressed();
        ToScreen(Program);
    };
    const auto Fill = [&] {
        Floor.Box->update();
        ToScreen(&Floor);
    };
    QImage Picture(W, H, QImage::Format_ARGB32_Premultiplied);
    QWidget* Box = Ui::WidgetOf(*Form1->PaintBox1);
    const auto Share = [&] {
        Ui::InputOf(*Form1->Button1).Pressed();
        Box->render(&Picture, QPoint(), QRegion(), {});
    };
    const auto OneFill = [&] {
        QPainter Painter(&Picture);
        Painter.fillRect(0, 0, W, H, Qt::white);
    };
    // Settle both windows before timing.
    Micros(PerRound, Press);
    Micros(PerRound, Fill);
    QApplication::processEvents();

    std::vector<double> Presses, Fills, Shares, OneFills;
    // Each round takes the two in the other order than the round before, so
    // that neither gains from coming first.
    for (int R = 0; R < Rounds; ++R) {
        if (R % 2 == 0) {
            Presses.push_back(Micros(PerRound, Press));
            Fills.push_back(Micros(PerRound, Fill));
            Shares.push_back(Micros(PerRound, Share));
            OneFills.push_back(Micros(PerRound, OneFill));
        } else {
            OneFills.push_back(Micros(PerRound, OneFill));
            Shares.push_back(Micros(PerRound, Share));
            Fills.push_back(Micros(PerRound, Fill));
            Presses.push_back(Micros(PerRound, Press));
        }
        QApplication::processEvents();
    }
    Report("screen", W, H, Presses, Fills);
    Report("share", W, H, Shares, OneFills);
    return 0;
}
