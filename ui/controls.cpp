#include "ui/controls.h"

#include <algorithm>
#include <utility>

#include "ui/forms.h"

namespace Ui {

TControl::TControl(TForm& Form) : FForm(Form) {}

TControl::~TControl() = default;

void TControl::SetBounds(int Left, int Top, int Width, int Height)
{
    FDesign = {Left, Top, Width < 0 ? 0 : Width, Height < 0 ? 0 : Height};
    // The form's client size at this moment becomes the reference for anchoring, so size the form
    // before placing controls designed for that size.
    FDesignClient = {FForm.ClientWidth(), FForm.ClientHeight()};
    FBounds = FDesign;
    Port().Place(FBounds);
}

void TControl::SetAnchors(TAnchors Anchors)
{
    // Nothing moves here: the new anchors count from the next change of client size.
    FAnchors = Anchors;
}

void TControl::ParentResized(TSize Client)
{
    // Measured from the design, not the current bounds, so rounding does not add up and a size cut
    // to zero can come back.
    const TRect Bounds = AnchoredBounds(FDesign, FAnchors, FDesignClient, Client);
    if (Bounds == FBounds) return;
    FBounds = Bounds;
    Port().Place(FBounds);
}

void TControl::SetAccessibleText(const std::string& Name, const std::string& Description)
{
    Port().Describe(Name, Description);
}

TButton::TButton(TForm& Form) : TControl(Form), FPort(Form.Platform().NewButton(TButtonInput(*this), Form.Port())) {}

TButton::~TButton() = default;

void TButton::SetCaption(const std::string& Caption)
{
    FPort->SetCaption(Caption);
}

void TButton::SetTabOrder(int Order)
{
    FTabOrder = Order;
    Form().TabOrderChanged();
}

void TButton::SetFocus()
{
    FPort->SetFocus();
}

void TButton::Take(const TPressed&)
{
    // A handler may give the button another OnClick, and so destroy the
    // one that runs: the copy runs to its end.
    const TNotifyEvent Handler = OnClick;
    if (Handler) Handler(this);
}

TPaintBox::TPaintBox(TForm& Form)
    : TControl(Form), FPort(Form.Platform().NewPaintBox(TPaintBoxInput(*this), Form.Port()))
{
}

TPaintBox::~TPaintBox()
{
    // The application may still hold a raw pointer to this box in its list of pending repaints.
    Form().Application().Forget(*this);
}

TScale TPaintBox::Scale() const
{
    // While a handler runs the platform delivers nothing, its scale change
    // included: what waits for the repaint is at the scale of the first
    // thing drawn, asked of the platform once.
    return FChanged.Empty() ? Form().Port().Scale() : FChangedScale;
}

void TPaintBox::Repaint(const TDeviceRect& Area, const TScale& Scale)
{
    // The platform takes logical pixels: the fewest whose blocks hold Area,
    // which the port takes back to device pixels so that they still do.
    if (Area.Empty()) return;
    if (FUnpainted) {
        FUnpainted = false;
        FPort->Repaint({0, 0, Width(), Height()}, Scale);
        return;
    }
    FPort->Repaint(Scale.LogicalCover(Area), Scale);
}

void TPaintBox::Changed(const TDeviceRect& Area, const TScale& Scale)
{
    TApplication& App = Form().Application();
    if (!App.InHandler()) {
        Repaint(Area, Scale);
        return;
    }
    if (FChanged.Empty()) {
        App.RepaintLater(*this);
        FChangedScale = Scale;
        // Until the handler ends, the canvas adds the rest itself.
        Gather(&FChanged, FChangedScale);
    }
    Include(FChanged, Area);
}

void TPaintBox::RepaintChanged()
{
    Gather(nullptr, FChangedScale);
    const TDeviceRect Area = FChanged;
    FChanged = {};
    Repaint(Area, FChangedScale);
}

void TPaintBox::Take(const TPaint& Input)
{
    const auto& [Scale, Asked, Surface, Plain] = Input;
    const TDeviceRect Area = Intersect(Asked, Surface.Bounds());
    const TDrawRecord& Record = FCanvas.Record();
    const TSize Extent = this->Extent();
    if (!Area.Empty()) {
        if (!Record.Covers(Extent)) Surface.Fill(Area, Form().Background());
        Record.Replay(Scale, Area, Extent, Surface);
        // The platform has pixels again: what a paint without them left
        // showing the background is asked for again, all of it.
        if (std::exchange(FUnpainted, false)) FPort->Repaint({0, 0, Width(), Height()}, Scale);
    }
    if (Plain && !Record.Flattened() && Record.Covers(Extent))
        *Plain = {true, Record.Ops().front().Color,
                  Intersect(Record.DrawnOnFirst(Scale), Scale.Block(0, 0, Extent.Width, Extent.Height))};
}

void TPaintBox::Take(const TPaintWithoutSurface& Input)
{
    const auto& [Asked, Fill] = Input;
    const TDeviceRect Area = Intersect(Asked, Fill.Bounds());
    if (Area.Empty()) return;
    Fill.Fill(Area, Form().Background());
    FUnpainted = true;
}

} // namespace Ui
