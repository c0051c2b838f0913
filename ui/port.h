// The line between the layer and a backend. The layer decides; a backend
// only does what needs its toolkit: it makes the native window or control,
// places and stacks it, asks the platform to repaint an area, says the
// device scale and the platform's background colour, runs the event loop
// and hands each paint a surface.
//
// Each port is handed, when it is made, the input of its layer object: what
// it reports back into the layer, declared below, and nothing else.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <variant>

#include "ui/raster.h"
#include "ui/types.h"

namespace Ui {

class TApplication;
class TButton;
class TForm;
class TPaintBox;

// Why the keyboard focus left a form's controls for none of the others,
// where the platform can lose it so (a page): the user took it elsewhere (a
// Tab out, another window), a press on the form where no control takes the
// focus, or the control that held it was hidden.
enum class TFocusLoss { Away, Press, Hidden };

// What a platform reports to the layer: each input is a value, which a
// backend hands to the Report of the layer object it is about, and each
// takes one rule there. After the application object has begun to go it is
// counted and dropped; an input marked RunsHandlers runs the program's
// handlers, and after a failure it is dropped; a failure that escapes the
// layer's answer, or that the platform reports, is kept and ends the loop.

// Of a form's window: the client area has another size, in logical pixels,
// or in device pixels of the Scale the window is at where the platform
// measures it so (fractions where it measures finer than that), or in
// logical pixels measured finer than whole ones (a page's CSS pixels).
struct TClientResized {
    TSize Client;
};
struct TDeviceClientResized {
    TScale Scale;
    double Width;
    double Height;
};
struct TLogicalClientResized {
    double Width;
    double Height;
};
// Its screen has another scale: every control is placed again in new
// device pixels, and every paint box painted again.
struct TScaleChanged {};
// The system's colours have changed: the background is asked again, and
// every paint box painted again.
struct TColoursChanged {};
// The window has the keyboard focus and none of its controls has it.
struct TFocusArrived {};
// The focus has left the form's controls for none of the others.
struct TFocusLeft {
    TFocusLoss Why;
};
// Return or Enter reached the form itself, with no button focused to take
// it: the default button is pressed.
struct TReturnPressed {
    static constexpr bool RunsHandlers = true;
};
// The user asks to close the window, by its close box or the system's
// menu: the layer answers, and the window stays until its port goes.
struct TCloseRequested {};
// Of a form or a paint box: a failure that escaped the backend's own
// answer to the platform.
struct TFailed {
    std::exception_ptr Failure;
};

// Of a button: the user pressed it, by the mouse, or by a key the platform
// presses it for.
struct TPressed {
    static constexpr bool RunsHandlers = true;
};

// Of a paint box's native control: the platform repaints the part Asked of
// the box, in device pixels of a surface of the given Scale: every one of
// those pixels of Surface is written, the form's background where the
// record has not drawn, and no other. Lines are set up once for all of
// Asked. The layer asks for the repaint of all that may have changed, so
// that a backend which keeps its pixels from paint to paint paints only
// what it is asked, and what the platform lost.
struct TPaint {
    TScale Scale;
    TDeviceRect Asked;
    TDeviceSurface& Surface;
    // Where the backend asks, whether the box's whole picture is then one
    // colour but within a part of it: a backend may fill the box and hand
    // over only that part.
    struct TPlain* Plain = nullptr;
};
// The answer to a paint's Plain: the picture is Ground but within Drawn
// (device pixels of the paint's Scale, empty where nothing else was drawn).
struct TPlain {
    bool Is = false;
    TColor Ground = 0;
    TDeviceRect Drawn;
};
// The backend has no pixels to hand over for the part Asked (no memory for
// them now): Fill, a surface that only fills, takes the form's background
// there, until the next repaint tries again.
struct TPaintWithoutSurface {
    TDeviceRect Asked;
    TFillSurface& Fill;
};

// The input of one layer object: Inputs, a variant of the inputs it takes,
// and no others. Only that object makes one.
template <class Target, class Inputs> class TInputOf {
  public:
    using TInputs = Inputs;
    void Report(const Inputs& Input) const;

  private:
    friend Target;
    explicit TInputOf(Target& To) : FTarget(&To) {}
    Target* FTarget;
};

using TFormInput =
    TInputOf<TForm, std::variant<TClientResized, TDeviceClientResized, TLogicalClientResized, TScaleChanged,
                                 TColoursChanged, TFocusArrived, TFocusLeft, TReturnPressed, TCloseRequested, TFailed>>;
using TButtonInput = TInputOf<TButton, std::variant<TPressed>>;
using TPaintBoxInput = TInputOf<TPaintBox, std::variant<TPaint, TPaintWithoutSurface, TFailed>>;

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
    // TReturnPressed.
    virtual void SetDefault(bool Default) = 0;
};

class TPaintBoxPort : public TControlPort {
  public:
    // Asks the platform to repaint Area, in the box's logical pixels at
    // Scale, the box's scale as the layer drew; the platform's paint then
    // comes back through TPaint.
    virtual void Repaint(const TRect& Area, const TScale& Scale) = 0;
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
    virtual void Hide() = 0;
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
    // Each native window or control is made with the input it reports to.
    virtual std::unique_ptr<TFormPort> NewForm(TFormInput Form) = 0;
    virtual std::unique_ptr<TButtonPort> NewButton(TButtonInput Button, TFormPort& Form) = 0;
    virtual std::unique_ptr<TPaintBoxPort> NewPaintBox(TPaintBoxInput Box, TFormPort& Form) = 0;
    // Delivers events until EndLoop is asked; gives the loop's exit status.
    virtual int RunLoop(TFormPort& Main) = 0;
    // Ends the running loop as soon as the event being delivered returns:
    // with status 0 for a null Failure (the main form was closed), else with
    // status 1 for the Failure the layer keeps. Where the loop returns, Run
    // passes the failure on; where it never does (a page), the backend
    // reports it.
    virtual void EndLoop(const std::exception_ptr& Failure) = 0;
};

// A platform whose ports are FormPort, ButtonPort and BoxPort, each made
// from its input and, for a control, its form's port.
template <class FormPort, class ButtonPort, class BoxPort> class TPlatformOf : public TPlatform {
  public:
    std::unique_ptr<TFormPort> NewForm(TFormInput Form) override { return std::make_unique<FormPort>(Form); }
    std::unique_ptr<TButtonPort> NewButton(TButtonInput Button, TFormPort& Form) override
    {
        return std::make_unique<ButtonPort>(Button, static_cast<FormPort&>(Form));
    }
    std::unique_ptr<TPaintBoxPort> NewPaintBox(TPaintBoxInput Box, TFormPort& Form) override
    {
        return std::make_unique<BoxPort>(Box, static_cast<FormPort&>(Form));
    }
};

// Defined once by each backend: the platform of this build, for the
// application object. The fatal report's ShowFatal (ui/failure.h) is the
// only other function of the layer that a backend defines.
std::unique_ptr<TPlatform> MakePlatform();

} // namespace Ui
