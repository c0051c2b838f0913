// A press on Qt's X11 platform until the X server holds the picture, against
// a repaint of the box that only fills itself, in one process and in turns;
// and the press's in-process share, the handler and the render of the box,
// against the same of the fill-only box: screen/WxH and share/WxH. First,
// the share of the box each press of a turn asks to repaint (asked/WxH, in
// %), its rectangles into ASKS for floor_qt --asks, "X Y W H" a line.
//
//   press_screen_bench W H [ROUNDS [ASKS]]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QTest>

#include "app/unit1.h"
#include "figures.h"
#include "fill_box.h"
#include "ui/qt/ports.h"

void RoundTrip(void* Connection);

// The part of the box its last paint event repainted.
struct LastPaint : QObject {
    QRect Area;
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint) Area = static_cast<QPaintEvent*>(Event)->rect();
        return false;
    }
};

int main(int argc, char* argv[])
{
    const int W = argc > 2 ? std::atoi(argv[1]) : 0, H = argc > 2 ? std::atoi(argv[2]) : 0,
              Rounds = argc > 3 ? std::atoi(argv[3]) : 15;
    if (W <= 0 || H <= 0 || Rounds <= 0) {
        std::fprintf(stderr, "usage: press_screen_bench W H [ROUNDS [ASKS]], all numbers positive\n");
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
        Ui::InputOf(*Form1->Button1).Report(Ui::TPressed{});
        ToScreen(Program);
    };
    const auto Fill = [&] {
        Floor.Box->update();
        ToScreen(&Floor);
    };
    QImage Picture(W, H, QImage::Format_ARGB32_Premultiplied);
    QWidget* Box = Ui::WidgetOf(*Form1->PaintBox1);
    const auto Share = [&] {
        Ui::InputOf(*Form1->Button1).Report(Ui::TPressed{});
        Box->render(&Picture, QPoint(), QRegion(), {});
    };
    const auto FloorShare = [&] {
        Floor.Box->update();
        Floor.Box->render(&Picture, QPoint(), QRegion(), {});
    };
    // The first press asks for the whole box; the 30 of a turn after it, for
    // what each changed.
    QApplication::processEvents();
    LastPaint Last;
    Box->installEventFilter(&Last);
    Press();
    std::vector<double> Asked;
    std::ofstream Asks(argc > 4 ? argv[4] : "/dev/null");
    for (int K = 0; K < 30; ++K) {
        Last.Area = QRect();
        Press();
        const QRect A = Last.Area;
        Asks << A.x() << ' ' << A.y() << ' ' << A.width() << ' ' << A.height() << '\n';
        Asked.push_back(100.0 * A.width() * A.height() / (double(W) * H));
    }
    Box->removeEventFilter(&Last);
    if (!Asks.flush() || *std::min_element(Asked.begin(), Asked.end()) <= 0) {
        std::fprintf(stderr, "press_screen_bench: a press was not painted, or its rectangles not written\n");
        return 1;
    }
    // Settle both windows before timing.
    Bench::Micros(PerRound, Press);
    Bench::Micros(PerRound, Fill);
    QApplication::processEvents();

    // The press, its floor, the share and its floor; each round takes them in
    // the other order than the round before, so that none gains from its place.
    const std::function<void()> Bodies[4] = {Press, Fill, Share, FloorShare};
    std::vector<double> Times[4];
    for (int R = 0; R < Rounds; ++R) {
        for (int K = 0; K < 4; ++K) {
            const int I = R % 2 == 0 ? K : 3 - K;
            Times[I].push_back(Bench::Micros(PerRound, Bodies[I]));
        }
        QApplication::processEvents();
    }
    const std::string Size = "/" + std::to_string(W) + "x" + std::to_string(H);
    Bench::PrintFigure("screen" + Size, "us", Times[0], Times[1]);
    Bench::PrintFigure("share" + Size, "us", Times[2], Times[3]);
    Bench::PrintFigure("asked" + Size, "%", Asked);
    return 0;
}
