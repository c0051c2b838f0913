// The browser backend's ports: each only translates between the layer and
// an element of the page; what to do is the layer's. The page is the form:
// a <div> the size of its client area, holding a <canvas> for each paint box
// and a <button> for each button.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/port.h"
#include "ui/raster.h"

namespace Ui {

class WebFormPort : public TFormPort {
  public:
    explicit WebFormPort(TForm& Form);
    void SetPosition(int Left, int Top) override;
    void SetClientSize(TSize Client) override;
    void SetCaption(const std::string& Caption) override;
    void Show(bool Main) override;

    // The one scale of the form and its controls: the page's device pixel
    // ratio, as the browser last said it.
    TScale Scale() const { return TScale(FRatio); }
    int Element() const { return FElement; }
    // Called from the page: the form's element has another size, or the
    // screen another ratio.
    void Resized(double Width, double Height);
    void RatioChanged(double Ratio);

  private:
    TForm& FForm;
    int FElement;
    double FRatio = 1.0;
};

class WebButtonPort : public TButtonPort {
  public:
    WebButtonPort(TButton& Button, WebFormPort& Form);
    ~WebButtonPort() override;
    void Place(const TRect& Bounds) override;
    void Describe(const std::string& Name, const std::string& Description) override;
    void SetCaption(const std::string& Caption) override;
    void SetFocus() override;

  private:
    TButton& FButton;
    int FElement;
    std::string FSelector;
};

// The paint box's canvas, whose backing store is in device pixels. Each
// repaint writes, through the layer, into a buffer of the canvas's device
// size, and the part repainted goes to the canvas in one call, at the next
// animation frame.
class WebPaintBoxPort : public TPaintBoxPort {
  public:
    WebPaintBoxPort(TPaintBox& Box, WebFormPort& Form);
    ~WebPaintBoxPort() override;
    void Place(const TRect& Bounds) override;
    void Describe(const std::string& Name, const std::string& Description) override;
    void Repaint(const TRect& Area) override;

  private:
    // The box in the device pixels of the form's scale now.
    void Rescaled();
    static int Frame(double Time, void* Port);
    void Ask(const TDeviceRect& Area);
    void PaintNow();

    TPaintBox& FBox;
    WebFormPort& FForm;
    int FElement;
    TRect FBounds;
    TSize FDevice;
    std::vector<std::uint32_t> FPixels;
    TDeviceRect FAsked;
    long FFrame = 0;
    // ButtonFace, asked of the page once: asking costs a style pass.
    TColor FBackground;
};

class WebPlatform : public TPlatform {
  public:
    void Initialize(int& Argc, char** Argv) override;
    std::unique_ptr<TFormPort> NewForm(TForm& Form) override;
    std::unique_ptr<TButtonPort> NewButton(TButton& Button, TFormPort& Form) override;
    std::unique_ptr<TPaintBoxPort> NewPaintBox(TPaintBox& Box, TFormPort& Form) override;
    int RunLoop(TFormPort& Main) override;
    void EndLoop(const std::exception_ptr& Failure) override;
};

} // namespace Ui
