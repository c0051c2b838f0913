// The browser backend's ports: each only translates between the layer and
// an element of the page; what to do is the layer's. The page is the form:
// a <div> the size of its client area, holding a <canvas> for each paint box
// and a <button> for each button.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <emscripten/html5.h>

#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/port.h"
#include "ui/raster.h"

namespace Ui {

class WebFormPort : public TFormPort {
  public:
    explicit WebFormPort(TFormInput Input);
    ~WebFormPort() override;
    WebFormPort(const WebFormPort&) = delete;
    WebFormPort& operator=(const WebFormPort&) = delete;
    void SetPosition(int Left, int Top) override;
    void SetClientSize(TSize Client) override;
    void SetCaption(const std::string& Caption) override;
    void Show(bool Main) override;
    void Hide() override;
    // The one scale of the form and its controls: the page's device pixel
    // ratio, as the browser last said it.
    TScale Scale() const override { return TScale(FRatio); }
    // ButtonFace as the page's style has it now; asking costs a style pass,
    // which the layer does only at the start and on a change of colours.
    TColor Background() const override;
    int Element() const { return FElement; }
    // Called from the page: the form's element has another size in CSS
    // pixels, the screen another ratio, or the system other colours.
    void Resized(double CssWidth, double CssHeight);
    void RatioChanged(double Ratio);
    void ColoursChanged();
    // Enter reached the form with no button focused to take it.
    void ReturnPressed();
    // The focus left the form's controls: Why is 1 for a press on the form,
    // 2 for the control that held it hidden, 0 for anything else.
    void FocusLeft(int Why);
    // A press on the form while the focus was elsewhere on the page or
    // outside it: the form is taken up again, as a clicked window is.
    void FocusArrived();

  private:
    TFormInput FInput;
    int FElement;
    double FRatio = 1.0;
    // Whether the page's watches, which hold this port, are set up.
    bool FWatched = false;
};

class WebButtonPort : public TButtonPort {
  public:
    WebButtonPort(TButtonInput Input, WebFormPort& Form);
    ~WebButtonPort() override;
    void Place(const TRect& Bounds) override;
    void Raise() override;
    void Describe(const std::string& Name, const std::string& Description) override;
    void SetCaption(const std::string& Caption) override;
    void SetFocus() override;
    void SetDefault(bool Default) override;
    // Called from the page: the button was clicked.
    void Pressed();

  private:
    TButtonInput FInput;
    int FElement;
};

// The paint box's canvas, whose backing store is in device pixels. Each
// repaint writes, through the layer, into a buffer of the canvas's device
// size that the port keeps, and the part the layer wrote goes to the canvas
// at the next animation frame; a canvas given a new size is painted whole at
// once.
class WebPaintBoxPort : public TPaintBoxPort {
  public:
    WebPaintBoxPort(TPaintBoxInput Input, WebFormPort& Form);
    ~WebPaintBoxPort() override;
    void Place(const TRect& Bounds) override;
    void Raise() override;
    void Describe(const std::string& Name, const std::string& Description) override;
    void Repaint(const TRect& Area, const TScale& Scale) override;
    // Called from the page: the canvas's pixels were let go and it is blank.
    void Restored();

  private:
    static EM_BOOL Frame(double Time, void* Port);
    void Ask(const TDeviceRect& Area);
    void PaintNow();

    TPaintBoxInput FInput;
    WebFormPort& FForm;
    int FElement;
    TRect FBounds;
    // The canvas's size in device pixels, and its pixels, empty where there
    // was no memory for them.
    TSize FDevice;
    // The pixels are the port's own and keep what each paint wrote.
    std::vector<std::uint32_t> FPixels;
    TDeviceRect FAsked;
    long FFrame = 0;
};

class WebPlatform : public TPlatformOf<WebFormPort, WebButtonPort, WebPaintBoxPort> {
  public:
    void Initialize(int& Argc, char** Argv) override;
    int RunLoop(TFormPort& Main) override;
    void EndLoop(const std::exception_ptr& Failure) override;
};

} // namespace Ui
