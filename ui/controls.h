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
    TForm& Owner() const { return FOwner; }

    // What assistive technology, a screen reader say, tells of the control
    // where its caption does not: a short name and what it shows.
    void SetAccessibleText(const std::string& Name, const std::string& Description);

    // Used by the form: its client area has another size; its screen has
    // another scale, so the same bounds are placed in new device pixels.
    void ParentResized(TSize Client);
    void Rescaled() { Port().Place(FBounds); }

    virtual TControlPort& Port() = 0;

  protected:
    explicit TControl(TForm& Owner);

  private:
    TForm& FOwner;
    TRect FDesign;
    TSize FDesignClient;
    TAnchors FAnchors = {akLeft, akTop};
    TRect FBounds;
};

// A push button; its form stacks it above every paint box.
class TButton : public TControl {
  public:
    explicit TButton(TForm& Owner);
    ~TButton() override;

    void SetCaption(const std::string& Caption);
    // Controls with a smaller tab order come first; the first one has the
    // keyboard focus when the form is shown.
    void SetTabOrder(int Order);
    int TabOrder() const { return FTabOrder; }
    void SetFocus();

    TNotifyEvent OnClick;
    // A press of the button, as the platform reports it: OnClick runs as a
    // handler of the program.
    void Click();

    TButtonPort& Port() override { return *FPort; }

  private:
    std::unique_ptr<TButtonPort> FPort;
    int FTabOrder = 0;
};

// A drawing area with a canvas. It keeps what was drawn on it since it was
// last erased as a whole, and shows that again, at the screen's scale,
// whenever the platform repaints it; where nothing has been drawn yet, the
// form's background shows through.
class TPaintBox : public TControl, private TCanvasTarget {
  public:
    explicit TPaintBox(TForm& Owner);
    ~TPaintBox() override;

    TCanvas& Canvas() { return FCanvas; }

    // Used by the backend when the platform repaints the part Asked of the
    // box, in device pixels of a surface of the given Scale: writes every
    // one of those pixels of Surface, the form's background where the
    // record has not drawn. Lines are set up once for all of Asked.
    void Paint(const TScale& Scale, const TDeviceRect& Asked, TDeviceSurface& Surface);
    // Used by the backend when it has no pixels to hand over for the part
    // Asked (no memory for them now): Fill, a surface that only fills, takes
    // the form's background there, until the next repaint tries again.
    void PaintWithoutSurface(const TDeviceRect& Asked, TDeviceSurface& Fill);
    // Used by the application: asks the platform for the repaint of what the
    // handler that just returned has drawn.
    void RepaintChanged();

    TPaintBoxPort& Port() override { return *FPort; }

  private:
    TSize Extent() const override { return {Width(), Height()}; }
    void Changed(const TRect& Area) override;

    TCanvas FCanvas{*this};
    // What the running handler has drawn so far, and waits for its repaint.
    TRect FChanged;
    std::unique_ptr<TPaintBoxPort> FPort;
};

} // namespace Ui
