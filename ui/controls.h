// Controls that live on a form: the button and the paint box.
#pragma once

#include <memory>
#include <string>

#include "ui/anchors.h"
#include "ui/canvas.h"
#include "ui/types.h"

namespace Ui {

class TForm;

// A control is created with new on its form, which owns it from then on.
class TControl : public TObject {
  public:
    explicit TControl(TForm& Owner);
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

    // Called by the form when its client area changes size.
    void ParentResized(TSize Client);
    // Called by the form when its screen's scale changes: the same bounds,
    // in new device pixels.
    void PlaceAgain() { Place(FBounds); }

    // What assistive technology, a screen reader say, tells of the control
    // where its caption does not: a short name and what it shows.
    void SetAccessibleText(const std::string& Name, const std::string& Description);

  protected:
    // Puts the toolkit's control at these bounds.
    virtual void Place(const TRect& Bounds) = 0;
    // Hands the accessible name and description to the toolkit's control.
    virtual void Describe(const std::string& Name, const std::string& Description) = 0;

  private:
    TForm& FOwner;
    TRect FDesign;
    TSize FDesignClient;
    TAnchors FAnchors = {akLeft, akTop};
    TRect FBounds;
};

// A push button: a window of its own, above every paint box of its form.
class TButton : public TControl {
  public:
    explicit TButton(TForm& Owner);
    ~TButton() override;

    void SetCaption(const std::string& Caption);
    // Controls with a smaller tab order come first; the first one has the
    // keyboard focus when the form is shown.
    void SetTabOrder(int Order) { FTabOrder = Order; }
    int TabOrder() const { return FTabOrder; }
    void SetFocus();

    TNotifyEvent OnClick;
    // What a press of the button does: runs OnClick.
    void Click();

    struct Impl;
    Impl& Native() { return *FImpl; }

  protected:
    void Place(const TRect& Bounds) override;
    void Describe(const std::string& Name, const std::string& Description) override;

  private:
    std::unique_ptr<Impl> FImpl;
    int FTabOrder = 0;
};

// A drawing area with a canvas. It keeps what was drawn on it since it was
// last erased as a whole, and shows that again, at the screen's scale,
// whenever the platform repaints it; where nothing has been drawn yet, the
// form's background shows through.
class TPaintBox : public TControl {
  public:
    explicit TPaintBox(TForm& Owner);
    ~TPaintBox() override;

    TCanvas& Canvas();

    struct Impl;
    Impl& Native() { return *FImpl; }

  protected:
    void Place(const TRect& Bounds) override;
    void Describe(const std::string& Name, const std::string& Description) override;

  private:
    std::unique_ptr<Impl> FImpl;
};

} // namespace Ui
