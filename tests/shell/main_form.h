// The program's own main form on Qt's offscreen platform, driven by QTest as
// a user would drive it, and what the tests compare it with.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "app/unit1.h"
#include "picture/picture_compare.h"
#include "ui/qt/ports.h"
#include "wireframe/solid.h"

namespace Testing {

// The one application object of the test program.
inline Ui::TApplication* Application = nullptr;

using Store = std::array<std::uint64_t, 3 * Wireframe::VertexCount>;

inline Store Snapshot()
{
    Store S{};
    for (int I = 0; I < Wireframe::VertexCount; ++I) {
        S[I] = std::bit_cast<std::uint64_t>(Wireframe::VertexX[I]);
        S[8 + I] = std::bit_cast<std::uint64_t>(Wireframe::VertexY[I]);
        S[16 + I] = std::bit_cast<std::uint64_t>(Wireframe::VertexZ[I]);
    }
    return S;
}

inline void Restore(const Store& S)
{
    for (int I = 0; I < Wireframe::VertexCount; ++I) {
        Wireframe::VertexX[I] = std::bit_cast<double>(S[I]);
        Wireframe::VertexY[I] = std::bit_cast<double>(S[8 + I]);
        Wireframe::VertexZ[I] = std::bit_cast<double>(S[16 + I]);
    }
}

// The store as a model turned alongside the program would hold it.
inline Store Model(int Steps)
{
    const Store Saved = Snapshot();
    Wireframe::SetInitialPose();
    for (int K = 0; K < Steps; ++K)
        Wireframe::RotateSolid();
    const Store Turned = Snapshot();
    Restore(Saved);
    return Turned;
}

class MainForm : public testing::Test {
  protected:
    void SetUp() override
    {
        Application->CreateForm(Form1);
        Form1->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    }
    void TearDown() override { Window()->hide(); }

    static QWidget* Window() { return Ui::WindowOf(*Form1); }
    static QPushButton* Button() { return Ui::WidgetOf(*Form1->Button1); }
    static QWidget* Box() { return Ui::WidgetOf(*Form1->PaintBox1); }

    static void Press(int Count = 1)
    {
        for (int K = 0; K < Count; ++K)
            QTest::mouseClick(Button(), Qt::LeftButton);
    }

    static void ResizeClient(int Width, int Height)
    {
        Window()->resize(Width, Height);
        QApplication::processEvents();
    }

    // What the user sees of the client area: the form with both controls,
    // painted as for the screen, into an image of the window's own format
    // and device pixel ratio.
    static Testing::Picture Screen()
    {
        const qreal Ratio = Window()->devicePixelRatioF();
        QImage Surface(Window()->size() * Ratio, QImage::Format_ARGB32_Premultiplied);
        Surface.setDevicePixelRatio(Ratio);
        Surface.fill(Qt::magenta);
        Window()->render(&Surface);
        const QImage Shot = Surface.convertToFormat(QImage::Format_RGB888);
        Testing::Picture P{Shot.width(), Shot.height(), {}};
        for (int Y = 0; Y < Shot.height(); ++Y) {
            const auto* Row = Shot.constScanLine(Y);
            P.Rgb.insert(P.Rgb.end(), Row, Row + 3 * Shot.width());
        }
        return P;
    }

    // What the user sees of the paint box alone, above the button; the
    // button's own look follows the focus.
    static Testing::Picture BoxShot()
    {
        const Testing::Picture All = Screen();
        const qreal Ratio = Window()->devicePixelRatioF();
        const int Width = qRound(Form1->PaintBox1->Width() * Ratio);
        const int Height = qRound(std::min(Form1->PaintBox1->Height(), Form1->Button1->Top()) * Ratio);
        Testing::Picture P{Width, Height, {}};
        for (int Y = 0; Y < Height; ++Y)
            P.Rgb.insert(P.Rgb.end(), All.At(0, Y), All.At(0, Y) + 3 * Width);
        return P;
    }

    // Why the screen does not show the drawing in the current pose, in the
    // paint box as it is now, by the line rule at the window's ratio.
    static std::string Mismatch()
    {
        const int Visible = std::min(Form1->PaintBox1->Height(), Form1->Button1->Top());
        return Testing::LineRuleMismatch(
            Screen(), 0, 0, Window()->devicePixelRatioF(),
            Testing::ExpectCurrentPose(Form1->PaintBox1->Width(), Form1->PaintBox1->Height(), Visible));
    }
};

} // namespace Testing
