// A platform for the layer alone: no toolkit, every request the layer makes
// of its backend written down, and answers as a real platform gives them: a
// window given a size reports that size back, a screen given another ratio
// says so, and so do new system colours.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/forms.h"
#include "ui/port.h"
#include "ui/raster.h"

namespace Testing {

struct PortLog {
    std::vector<Ui::TRect> Repaints;
    // The controls' ports in the order they were raised, the last on top.
    std::vector<const Ui::TControlPort*> Raised;
    // What the platform says of the form's screen and colours.
    double Ratio = 1.0;
    Ui::TColor Background = 0x00F0F0F0;
    // The loop's ends asked for, and how many of them for a failure.
    int EndLoops = 0;
    int FailedEnds = 0;
    int Hidden = 0;
    // The next control the platform is asked for cannot be made.
    bool FailNextControl = false;
    // A new form's window reports its client size, and a change of scale,
    // before NewForm returns, as a native window may.
    bool ReportFromNewForm = false;
    Ui::TSize ReportedClient{300, 200};
    // Each port reports once more as it goes, as a native window may while
    // it is destroyed.
    bool ReportWhileGoing = false;
    // From now on placing a control, or giving a button the focus, fails, as
    // a toolkit's call may.
    bool PortsFail = false;
};

template <class Base, class Reports> class FakeControlPort : public Base {
  public:
    FakeControlPort(PortLog& Log, Reports In) : Input(In), FLog(Log) {}
    void Place(const Ui::TRect& Bounds) override
    {
        if (FLog.PortsFail) throw std::runtime_error("the control cannot be placed");
        Placed = Bounds;
        ++Places;
    }
    void Raise() override { FLog.Raised.push_back(this); }
    void Describe(const std::string&, const std::string&) override {}
    Ui::TRect Placed;
    int Places = 0;
    // What the platform reports of the control, as the tests deliver it.
    Reports Input;

  protected:
    PortLog& FLog;
};

class FakeButtonPort : public FakeControlPort<Ui::TButtonPort, Ui::TButtonInput> {
  public:
    using FakeControlPort::FakeControlPort;
    ~FakeButtonPort() override
    {
        if (FLog.ReportWhileGoing) Input.Report(Ui::TPressed{});
    }
    void SetCaption(const std::string&) override {}
    void SetFocus() override
    {
        if (FLog.PortsFail) throw std::runtime_error("the button cannot take the focus");
        ++Focused;
    }
    void SetDefault(bool Is) override { Default = Is; }
    bool Default = false;
    int Focused = 0;
};

class FakePaintBoxPort : public FakeControlPort<Ui::TPaintBoxPort, Ui::TPaintBoxInput> {
  public:
    using FakeControlPort::FakeControlPort;
    ~FakePaintBoxPort() override
    {
        if (FLog.ReportWhileGoing)
            Input.Report(Ui::TFailed{std::make_exception_ptr(std::runtime_error("the box's window broke"))});
    }
    void Repaint(const Ui::TRect& Area, const Ui::TScale&) override { FLog.Repaints.push_back(Area); }
};

class FakeFormPort : public Ui::TFormPort {
  public:
    FakeFormPort(PortLog& Log, Ui::TFormInput Reports) : Input(Reports), FLog(Log) {}
    ~FakeFormPort() override
    {
        if (FLog.ReportWhileGoing) Input.Report(Ui::TFocusArrived{});
    }
    void SetPosition(int, int) override {}
    // The window takes the size, and reports it back in its device pixels.
    void SetClientSize(Ui::TSize Client) override
    {
        const Ui::TScale S = Scale();
        Input.Report(Ui::TDeviceClientResized{S, static_cast<double>(S.Edge(Client.Width)),
                                              static_cast<double>(S.Edge(Client.Height))});
    }
    void SetCaption(const std::string&) override {}
    void Show(bool) override {}
    void Hide() override { ++FLog.Hidden; }
    Ui::TScale Scale() const override { return Ui::TScale(FLog.Ratio); }
    Ui::TColor Background() const override { return FLog.Background; }

    // The window moves to a screen of another ratio, and the platform says so.
    void SetRatio(double Ratio)
    {
        FLog.Ratio = Ratio;
        Input.Report(Ui::TScaleChanged{});
    }
    // The system's colours change, and the platform says so.
    void SetBackground(Ui::TColor Colour)
    {
        FLog.Background = Colour;
        Input.Report(Ui::TColoursChanged{});
    }
    // What the platform reports of the window, as the tests deliver it.
    Ui::TFormInput Input;

  private:
    PortLog& FLog;
};

class FakePlatform : public Ui::TPlatform {
  public:
    explicit FakePlatform(PortLog& Log) : FLog(Log) {}
    // What happens while the loop runs: the events the test delivers.
    std::function<void()> Events;

    void Initialize(int&, char**) override {}
    std::unique_ptr<Ui::TFormPort> NewForm(Ui::TFormInput Form) override
    {
        auto Port = std::make_unique<FakeFormPort>(FLog, Form);
        if (FLog.ReportFromNewForm) {
            Form.Report(Ui::TDeviceClientResized{Ui::TScale(2.0), 2.0 * FLog.ReportedClient.Width,
                                                 2.0 * FLog.ReportedClient.Height});
            Form.Report(Ui::TClientResized{FLog.ReportedClient});
            Form.Report(Ui::TScaleChanged{});
            Form.Report(Ui::TColoursChanged{});
        }
        return Port;
    }
    std::unique_ptr<Ui::TButtonPort> NewButton(Ui::TButtonInput Button, Ui::TFormPort&) override
    {
        Check();
        return std::make_unique<FakeButtonPort>(FLog, Button);
    }
    std::unique_ptr<Ui::TPaintBoxPort> NewPaintBox(Ui::TPaintBoxInput Box, Ui::TFormPort&) override
    {
        Check();
        return std::make_unique<FakePaintBoxPort>(FLog, Box);
    }
    int RunLoop(Ui::TFormPort&) override
    {
        if (Events) Events();
        return FLog.FailedEnds > 0 ? 1 : 0;
    }
    void EndLoop(const std::exception_ptr& Failure) override
    {
        ++FLog.EndLoops;
        if (Failure) ++FLog.FailedEnds;
    }

  private:
    void Check()
    {
        if (FLog.FailNextControl) {
            FLog.FailNextControl = false;
            throw std::runtime_error("the platform cannot make the control");
        }
    }
    PortLog& FLog;
};

// A form as the program's: a 200 x 150 paint box, anchored on every side,
// above a button 40 pixels high.
class BoxForm : public Ui::TForm {
  public:
    explicit BoxForm(Ui::TApplication& Owner) : TForm(Owner)
    {
        SetClientSize(200, 190);
        Box = Add<Ui::TPaintBox>();
        Box->SetBounds(0, 0, 200, 150);
        Box->SetAnchors({Ui::akLeft, Ui::akTop, Ui::akRight, Ui::akBottom});
        Button = Add<Ui::TButton>();
        Button->SetBounds(0, 150, 200, 40);
    }
    Ui::TPaintBox* Box;
    Ui::TButton* Button;
};

// The fake ports behind the layer's objects, and what they report.
inline FakeFormPort& FakeOf(Ui::TForm& Form)
{
    return static_cast<FakeFormPort&>(Form.Port());
}
inline FakeButtonPort& FakeOf(Ui::TButton& Button)
{
    return static_cast<FakeButtonPort&>(Button.Port());
}
inline FakePaintBoxPort& FakeOf(Ui::TPaintBox& Box)
{
    return static_cast<FakePaintBoxPort&>(Box.Port());
}
// A press of Button as the user makes it.
inline void Press(Ui::TButton& Button)
{
    FakeOf(Button).Input.Report(Ui::TPressed{});
}

} // namespace Testing
