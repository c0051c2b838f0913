// The line between the layer and a backend. The layer decides; a backend
// only does what needs its toolkit: it makes the native window or control,
// places and stacks it, asks the platform to repaint an area, says the
// device scale and the platform's background colour, runs the event loop
// and hands each paint a surface.
//
// It reports back to the layer through these calls alone:
//   TForm::ClientResized or DeviceClientResized, ScaleChanged, ColoursChanged,
//   FocusArrived, FocusLeft and ReturnPressed; TButton::Click; TPaintBox::Paint
//   or PaintWithoutSurface;
//   and TApplication::Fail, for a failure that escaped the backend's own
//   answer to the platform.
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "ui/types.h"

namespace Ui {

class TButton;
class TForm;
class TPaintBox;
class TScale;

// Why the keyboard focus left a form's controls for no other of them, as a
// platform that can lose it so tells (a page, TForm::FocusLeft): the user
// took it elsewhere (a Tab out, another window), a press on the form where
// no control takes the focus, or the control that held it was hidden.
enum class TFocusLoss { Away, Press, Hidden };

// A native control on a form.
class TControlPort {
  public:
    virtual ~TControlPort() = default;
    // Puts the control at Bounds, in the logical pixels of its form.
    virtual void Place(const TRect& Bounds) = 0;
    // Puts the control above every other control of its form.
    virtual void Raise() = 0;
    // Hands the accessible name and description to the native control, where
    // the platform has a place for them.
    virtual void Describe(const std::string& Name, const std::string& Description) = 0;
};

class TButtonPort : public TControlPort {
  public:
    virtual void SetCaption(const std::string& Caption) = 0;
    virtual void SetFocus() = 0;
    // Whether this is the form's default button, the one Return presses when
    // no other button has the focus: where the platform has such a button
    // (Windows), it is told; elsewhere the form hands Return on through
    // TForm::ReturnPressed.
    virtual void SetDefault(bool Default) = 0;
};

class TPaintBoxPort : public TControlPort {
  public:
    // Asks the platform to repaint Area, in the box's logical pixels; the
    // platform's paint then comes back through TPaintBox::Paint.
    virtual void Repaint(const TRect& Area) = 0;
};

// A form's native window.
class TFormPort {
  public:
    virtual ~TFormPort() = default;
    virtual void SetPosition(int Left, int Top) = 0;
    virtual void SetClientSize(TSize Client) = 0;
    virtual void SetCaption(const std::string& Caption) = 0;
    // Shows the window; the main form opens as the platform's launcher asks.
    virtual void Show(bool Main) = 0;
    // Device pixels per logical pixel of the window's screen, as the platform
    // last said it.
    virtual TScale Scale() const = 0;
    // The platform's colour for a form's face, as it is now.
    virtual TColor Background() const = 0;
};

// The toolkit as a whole: one for the application's lifetime.
class TPlatform {
  public:
    virtual ~TPlatform() = default;
    // Readies the toolkit; where there is no screen to show windows on, it
    // fails with the reason in one line.
    virtual void Initialize(int& Argc, char** Argv) = 0;
    virtual std::unique_ptr<TFormPort> NewForm(TForm& Form) = 0;
    virtual std::unique_ptr<TButtonPort> NewButton(TButton& Button, TFormPort& Form) = 0;
    virtual std::unique_ptr<TPaintBoxPort> NewPaintBox(TPaintBox& Box, TFormPort& Form) = 0;
    // Delivers events until the main form closes or EndLoop is asked; gives
    // the loop's exit status.
    virtual int RunLoop(TFormPort& Main) = 0;
    // Ends the running loop as soon as the event being delivered returns, for
    // the Failure the layer keeps. Where the loop returns, Run passes the
    // failure on; where it never does (a page), the backend reports it.
    virtual void EndLoop(const std::exception_ptr& Failure) = 0;
};

// A platform whose ports are FormPort, ButtonPort and BoxPort, each made
// from the layer's object and, for a control, its form's port.
template <class FormPort, class ButtonPort, class BoxPort> class TPlatformOf : public TPlatform {
  public:
    std::unique_ptr<TFormPort> NewForm(TForm& Form) override { return std::make_unique<FormPort>(Form); }
    std::unique_ptr<TButtonPort> NewButton(TButton& Button, TFormPort& Form) override
    {
        return std::make_unique<ButtonPort>(Button, static_cast<FormPort&>(Form));
    }
    std::unique_ptr<TPaintBoxPort> NewPaintBox(TPaintBox& Box, TFormPort& Form) override
    {
        return std::make_unique<BoxPort>(Box, static_cast<FormPort&>(Form));
    }
};

// Defined once by each backend: the platform of this build, for the
// application object. The fatal report's ShowFatal (ui/failure.h) is the
// only other function of the layer that a backend defines.
std::unique_ptr<TPlatform> MakePlatform();

} // namespace Ui
