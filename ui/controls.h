// Controls that live on a form: the button and the paint box.
#pragma once

#include <memory>
#include <string>

#include "ui/anchors.h"
#include "ui/canvas.h"
#include "ui/port.h"
#include "ui/raster.h"
#include "ui/types.h"

namespace Ui {

class TForm;

// A control is made by its form's Add, which owns it once it is complete.
class TControl : public TObject {
  public:
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    // The designed bounds, relative to the form's client area as it is now;
    // anchoring measures from them.
    void SetBounds(int Left, int Top, int Width, int Height);
    void SetAnchors(TAnchors Anchors);

    // The bounds as they are now, after anchoring.
    int Left() const { return FBounds.Left; }
    int Top() const { return FBounds.Top; }
    int Width() const { return FBounds.Width; }
    int Height() const { return FBounds.Height; }
    // The form this control is on, which owns it.
    TForm& Form() const { return FForm; }

    // What assistive technology, a screen reader say, tells of the control
    // where its caption does not: a short name and what it shows.
    void SetAccessibleText(const std::string& Name, const std::string& Description);

    virtual TControlPort& Port() = 0;

  protected:
    explicit TControl(TForm& Form);

  private:
    friend class TForm;
    // The form's client area has another size; its screen has another
    // scale, so the same bounds are placed in new device pixels.
    void ParentResized(TSize Client);
    void Rescaled() { Port().Place(FBounds); }

    TForm& FForm;
    TRect FDesign;
    TSize FDesignClient;
    TAnchors FAnchors = {akLeft, akTop};
    TRect FBounds;
};

// A push button; its form stacks it above every paint box.
class TButton : public TControl {
  public:
    explicit TButton(TForm& Form);
    ~TButton() override;

    void SetCaption(const std::string& Caption);
    // Controls with a smaller tab order come first; the first one has the
    // keyboard focus when the form is shown.
    void SetTabOrder(int Order);
    int TabOrder() const { return FTabOrder; }
    void SetFocus();

    TNotifyEvent OnClick;

    TButtonPort& Port() override { return *FPort; }

  private:
    friend class TApplication;
    friend class TForm;
    // A press of the button, as the user makes it: OnClick runs, as a
    // handler of the program.
    void Take(const TPressed& Input);

    std::unique_ptr<TButtonPort> FPort;
    int FTabOrder = 0;
};

// A drawing area with a canvas. It keeps what was drawn on it since it was
// last erased as a whole, and shows that again, at the screen's scale,
// whenever the platform repaints it; where nothing has been drawn yet, the
// form's background shows through.
class TPaintBox : public TControl, private TCanvasTarget {
  public:
    explicit TPaintBox(TForm& Form);
    ~TPaintBox() override;

    TCanvas& Canvas() { return FCanvas; }

    TPaintBoxPort& Port() override { return *FPort; }

  private:
    friend class TApplication;
    // What the native control reports, as the application's one rule for
    // inputs delivers it.
    void Take(const TPaint& Input);
    void Take(const TPaintWithoutSurface& Input);
    // Asks the platform for the repaint of what the handler that just
    // returned has drawn.
    void RepaintChanged();

    TSize Extent() const override { return {Width(), Height()}; }
    TScale Scale() const override;
    void Changed(const TDeviceRect& Area, const TScale& Scale) override;

    TCanvas FCanvas{*this};
    // What the running handler has drawn so far, in device pixels at the
    // form's scale then, and waits for its repaint.
    TDeviceRect FChanged;
    TScale FChangedScale{1.0};
    // A paint that had no pixels showed the background in place of the
    // picture: the next repaint, the layer's or the platform's, asks for
    // the whole box, as what changed since then no longer says what the
    // box shows.
    bool FUnpainted = false;
    // Asks the platform to repaint Area, in device pixels at Scale.
    void Repaint(const TDeviceRect& Area, const TScale& Scale);
    std::unique_ptr<TPaintBoxPort> FPort;
};

} // namespace Ui
