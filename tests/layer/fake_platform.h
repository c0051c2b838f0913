// A platform for the layer alone: no toolkit, and every request the layer
// makes of its backend written down.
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
    int EndLoops = 0;
    // The next control the platform is asked for cannot be made.
    bool FailNextControl = false;
    // A new form's window reports its client size, and a change of scale,
    // before NewForm returns, as a native window may.
    bool ReportFromNewForm = false;
    Ui::TSize ReportedClient{300, 200};
};

template <class Base> class FakeControlPort : public Base {
  public:
    explicit FakeControlPort(PortLog& Log) : FLog(Log) {}
    void Place(const Ui::TRect& Bounds) override { Placed = Bounds; }
    void Raise() override { FLog.Raised.push_back(this); }
    void Describe(const std::string&, const std::string&) override {}
    Ui::TRect Placed;

  protected:
    PortLog& FLog;
};

class FakeButtonPort : public FakeControlPort<Ui::TButtonPort> {
  public:
    using FakeControlPort::FakeControlPort;
    void SetCaption(const std::string&) override {}
    void SetFocus() override { ++Focused; }
    void SetDefault(bool Is) override { Default = Is; }
    bool Default = false;
    int Focused = 0;
};

class FakePaintBoxPort : public FakeControlPort<Ui::TPaintBoxPort> {
  public:
    using FakeControlPort::FakeControlPort;
    void Repaint(const Ui::TRect& Area) override { FLog.Repaints.push_back(Area); }
};

class FakeFormPort : public Ui::TFormPort {
  public:
    explicit FakeFormPort(PortLog& Log) : FLog(Log) {}
    void SetPosition(int, int) override {}
    void SetClientSize(Ui::TSize) override {}
    void SetCaption(const std::string&) override {}
    void Show(bool) override {}
    Ui::TScale Scale() const override { return Ui::TScale(FLog.Ratio); }
    Ui::TColor Background() const override { return FLog.Background; }

  private:
    PortLog& FLog;
};

class FakePlatform : public Ui::TPlatform {
  public:
    explicit FakePlatform(PortLog& Log) : FLog(Log) {}
    // What happens while the loop runs: the events the test delivers.
    std::function<void()> Events;

    void Initialize(int&, char**) override {}
    std::unique_ptr<Ui::TFormPort> NewForm(Ui::TForm& Form) override
    {
        auto Port = std::make_unique<FakeFormPort>(FLog);
        if (FLog.ReportFromNewForm) {
            Form.DeviceClientResized(Ui::TScale(2.0), 2.0 * FLog.ReportedClient.Width,
                                     2.0 * FLog.ReportedClient.Height);
            Form.ClientResized(FLog.ReportedClient);
            Form.ScaleChanged();
            Form.ColoursChanged();
        }
        return Port;
    }
    std::unique_ptr<Ui::TButtonPort> NewButton(Ui::TButton&, Ui::TFormPort&) override
    {
        Check();
        return std::make_unique<FakeButtonPort>(FLog);
    }
    std::unique_ptr<Ui::TPaintBoxPort> NewPaintBox(Ui::TPaintBox&, Ui::TFormPort&) override
    {
        Check();
        return std::make_unique<FakePaintBoxPort>(FLog);
    }
    int RunLoop(Ui::TFormPort&) override
    {
        if (Events) Events();
        return 0;
    }
    void EndLoop(const std::exception_ptr&) override { ++FLog.EndLoops; }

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

} // namespace Testing
