// A platform for the layer alone: no toolkit, and every request the layer
// makes of its backend written down.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/forms.h"
#include "ui/port.h"

namespace Testing {

struct PortLog {
    std::vector<Ui::TRect> Repaints;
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
    void Describe(const std::string&, const std::string&) override {}
    Ui::TRect Placed;

  protected:
    PortLog& FLog;
};

class FakeButtonPort : public FakeControlPort<Ui::TButtonPort> {
  public:
    using FakeControlPort::FakeControlPort;
    void SetCaption(const std::string&) override {}
    void SetFocus() override {}
};

class FakePaintBoxPort : public FakeControlPort<Ui::TPaintBoxPort> {
  public:
    using FakeControlPort::FakeControlPort;
    void Repaint(const Ui::TRect& Area) override { FLog.Repaints.push_back(Area); }
};

class FakeFormPort : public Ui::TFormPort {
  public:
    void SetPosition(int, int) override {}
    void SetClientSize(Ui::TSize) override {}
    void SetCaption(const std::string&) override {}
    void Show(bool) override {}
};

class FakePlatform : public Ui::TPlatform {
  public:
    explicit FakePlatform(PortLog& Log) : FLog(Log) {}
    // What happens while the loop runs: the events the test delivers.
    std::function<void()> Events;

    void Initialize(int&, char**) override {}
    std::unique_ptr<Ui::TFormPort> NewForm(Ui::TForm& Form) override
    {
        auto Port = std::make_unique<FakeFormPort>();
        if (FLog.ReportFromNewForm) {
            Form.ClientResized(FLog.ReportedClient);
            Form.ScaleChanged();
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
