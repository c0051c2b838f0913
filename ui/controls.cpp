/*
 * Places controls from their designed bounds and carries calls both ways between the program and
 * the platform's ports. Platform calls enter through the input objects, which drop them once
 * teardown has begun; clicks and paints then run guarded, so an escaping exception ends the loop
 * instead of reaching the platform. Drawing goes the other way: a changed area is repainted at
 * once outside a handler, or merged into one rectangle until the outermost handler returns.
 */
#include "ui/controls.h"

#include <algorithm>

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

TButton::TButton(TForm& Form)
    : TControl(Form), FPort(Form.Application().Platform().NewButton(TButtonInput(*this), Form.Port()))
{
}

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

void TButton::Click()
{
    Form().Application().Deliver([this] {
        // A handler may give the button another OnClick, and so destroy the
        // one that runs: the copy runs to its end.
        const TNotifyEvent Handler = OnClick;
        if (Handler) Handler(this);
    });
}

void TButtonInput::Pressed() const
{
    if (FButton->Form().Application().Admits()) FButton->Click();
}

TPaintBox::TPaintBox(TForm& Form)
    : TControl(Form), FPort(Form.Application().Platform().NewPaintBox(TPaintBoxInput(*this), Form.Port()))
{
}

TPaintBox::~TPaintBox()
{
    // The application may still hold a raw pointer to this box in its list of pending repaints.
    Form().Application().Forget(*this);
}

void TPaintBoxInput::Paint(const TScale& Scale, const TDeviceRect& Asked, TDeviceSurface& Surface) const
{
    if (FBox->Form().Application().Admits()) FBox->Paint(Scale, Asked, Surface);
}

void TPaintBoxInput::PaintWithoutSurface(const TDeviceRect& Asked, TDeviceSurface& Fill) const
{
    if (FBox->Form().Application().Admits()) FBox->PaintWithoutSurface(Asked, Fill);
}

void TPaintBoxInput::Failed(std::exception_ptr Failure) const
{
    if (FBox->Form().Application().Admits()) FBox->Form().Application().Fail(std::move(Failure));
}

namespace {

// {0, 0, 10, 10} and {20, 5, 10, 10} give {0, 0, 30, 15}, the gap between them included.
TRect Union(const TRect& A, const TRect& B)
{
    if (A.Width <= 0 || A.Height <= 0) return B;
    const int Left = std::min(A.Left, B.Left), Top = std::min(A.Top, B.Top);
    const int Right = std::max(A.Left + A.Width, B.Left + B.Width);
    const int Bottom = std::max(A.Top + A.Height, B.Top + B.Height);
    return {Left, Top, Right - Left, Bottom - Top};
}

} // namespace

void TPaintBox::Changed(const TRect& Area)
{
    TApplication& App = Form().Application();
    if (!App.InHandler()) {
        FPort->Repaint(Area);
        return;
    }
    if (FChanged.Width <= 0 || FChanged.Height <= 0) {
        // Registered before FChanged is set: if the list cannot grow, FChanged stays empty and the
        // next change tries again.
        App.RepaintLater(*this);
        FChanged = Area;
        return;
    }
    // After an erase of the whole box, every line lies within what waits.
    if (Area.Left >= FChanged.Left && Area.Top >= FChanged.Top &&
        Area.Left + Area.Width <= FChanged.Left + FChanged.Width &&
        Area.Top + Area.Height <= FChanged.Top + FChanged.Height)
        return;
    FChanged = Union(FChanged, Area);
}

void TPaintBox::RepaintChanged()
{
    const TRect Area = FChanged;
    // Emptied before the port is called, so that a handler drawing during that call registers the
    // box afresh.
    FChanged = {};
    FPort->Repaint(Area);
}

void TPaintBox::Paint(const TScale& Scale, const TDeviceRect& Asked, TDeviceSurface& Surface)
{
    Form().Application().Guard([&] {
        const TDeviceRect Area = Intersect(Asked, Surface.Bounds());
        if (Area.Empty()) return;
        Draw(Scale, Area, Surface, Form().Background());
    });
}

void TPaintBox::Draw(const TScale& Scale, const TDeviceRect& Area, TDeviceSurface& Surface, TColor Background) const
{
    const TDrawRecord& Record = FCanvas.Record();
    // A record that covers the whole box would hide the background, so the fill is skipped.
    if (!Record.Covers(Extent())) Surface.Fill(Area, Background);
    Record.Replay(Scale, Area, Extent(), Surface);
}

void TPaintBox::PaintWithoutSurface(const TDeviceRect& Asked, TDeviceSurface& Fill)
{
    Form().Application().Guard([&] {
        const TDeviceRect Area = Intersect(Asked, Fill.Bounds());
        if (!Area.Empty()) Fill.Fill(Area, Form().Background());
    });
}

} // namespace Ui
