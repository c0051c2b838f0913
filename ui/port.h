// The line between the layer and a backend. The layer decides; a backend
// only does what needs its toolkit: it makes the native window or control,
// places it, asks the platform to repaint an area, says the device scale,
// runs the event loop and hands each paint a surface. It reports back to the
// layer through TForm::ClientResized and ScaleChanged, TButton::Click and
// TPaintBox::Paint, and nothing else.
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "ui/raster.h"
#include "ui/types.h"

namespace Ui {

class TButton;
class TForm;
class TPaintBox;

// A native control on a form.
class TControlPort {
  public:
    virtual ~TControlPort() = default;
    // Puts the control at Bounds, in the logical pixels of its form.
    virtual void Place(const TRect& Bounds) = 0;
    // Hands the accessible name and description to the native control, where
    // the platform has a place for them.
    virtual void Describe(const std::string& Name, const std::string& Description) = 0;
};

class TButtonPort : public TControlPort {
  public:
    virtual void SetCaption(const std::string& Caption) = 0;
    virtual void SetFocus() = 0;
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
};

// The toolkit as a whole: one for the application's lifetime.
class TPlatform {
  public:
    virtual ~TPlatform() = default;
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

} // namespace Ui
