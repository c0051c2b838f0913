// Memory over many presses in a large window, as the system counts it.
#include <fstream>
#include <string>

#include "main_form.h"

namespace Testing {

namespace {

// The resident memory of this process, in KiB.
long ResidentKiB()
{
    std::ifstream Status("/proc/self/status");
    for (std::string Line; std::getline(Status, Line);)
        if (Line.rfind("VmRSS:", 0) == 0) return std::stol(Line.substr(6));
    return -1;
}

} // namespace

TEST_F(MainForm, MemoryStaysFlatOverAThousandPressesInALargeWindow)
{
    ResizeClient(4000, 3000);
    for (int K = 0; K < 50; ++K)
        QTest::keyClick(Button(), Qt::Key_Space);
    QApplication::processEvents();
    const long Before = ResidentKiB();
    ASSERT_GT(Before, 0);
    // Repainted every fifty presses: a repaint of this size costs the
    // offscreen platform a fresh copy of its screen each time.
    for (int K = 1; K <= 1000; ++K) {
        Button()->click();
        if (K % 50 == 0) QApplication::processEvents();
    }
    const long After = ResidentKiB();
    // A picture of the box would be 47 MB; the record of a press is a few
    // hundred bytes, and nothing may pile up press by press.
    EXPECT_LT(After - Before, 4096) << "resident memory went from " << Before << " to " << After << " KiB";
    EXPECT_EQ(Snapshot(), Model(1050));
    EXPECT_LE(Form1->PaintBox1->Canvas().Record().Ops().size(), 17u);
}

} // namespace Testing
