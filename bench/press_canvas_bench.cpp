// One press through the real canvas on Qt's offscreen platform: erase, turn,
// draw, and the repaint that it triggers, beside the floor of filling the
// same 360 x 360 picture once. Prints the ratio of the medians at the end.
#include <cstdio>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <benchmark/benchmark.h>

#include "app/unit1.h"
#include "ratio_reporter.h"
#include "ui/qt/ports.h"

namespace {

void Press(benchmark::State& State)
{
    QWidget* Box = Ui::WidgetOf(*Form1->PaintBox1);
    for (auto _ : State) {
        Ui::InputOf(*Form1->Button1).Pressed();
        // The repaint the press asked for, as the event loop would run it.
        QApplication::sendPostedEvents(Box->window(), QEvent::UpdateRequest);
    }
}
BENCHMARK(Press);

// Where the time of a press goes: the drawing into the kept picture alone,
// and the repaint of the whole box alone.
void PressWithoutRepaint(benchmark::State& State)
{
    for (auto _ : State)
        Ui::InputOf(*Form1->Button1).Pressed();
    QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}
BENCHMARK(PressWithoutRepaint);

void RepaintOfTheBox(benchmark::State& State)
{
    QWidget* Box = Ui::WidgetOf(*Form1->PaintBox1);
    for (auto _ : State) {
        Box->update();
        QApplication::sendPostedEvents(Box->window(), QEvent::UpdateRequest);
    }
}
BENCHMARK(RepaintOfTheBox);
void Floor(benchmark::State& State)
{
    QImage Picture(360, 360, QImage::Format_RGB32);
    for (auto _ : State) {
        QPainter Painter(&Picture);
        Painter.fillRect(0, 0, 360, 360, Qt::white);
        Painter.end();
        benchmark::DoNotOptimize(Picture.constBits());
    }
}
BENCHMARK(Floor);

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    Ui::TApplication Application;
    Application.Initialize(argc, argv);
    Application.CreateForm(Form1);
    Form1->Show();
    if (!QTest::qWaitForWindowExposed(Ui::WindowOf(*Form1))) {
        std::fprintf(stderr, "press_canvas_bench: the form did not show\n");
        return 1;
    }
    return Bench::RunWithRatio("Press", "Floor", "canvas_press");
}
