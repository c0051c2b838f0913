#include "ui/controls.h"

#include <algorithm>

#include "ui/forms.h"

namespace Ui {

TControl::TControl(TForm& Owner) : FOwner(Owner) {}

TControl::~TControl() = default;

void TControl::SetBounds(int Left, int Top, int Width, int Height)
{
    FDesign = {Left, Top, Width < 0 ? 0 : Width, Height < 0 ? 0 : Height};
    FDesignClient = {FOwner.ClientWidth(), FOwner.ClientHeight()};
    FBounds = FDesign;
    Port().Place(FBounds);
}

void TControl::SetAnchors(TAnchors Anchors)
{
    FAnchors = Anchors;
}

void TControl::ParentResized(TSize Client)
{
    const TRect Bounds = AnchoredBounds(FDesign, FAnchors, FDesignClient, Client);
    if (Bounds == FBounds) return;
    FBounds = Bounds;
    Port().Place(FBounds);
}

void TControl::SetAccessibleText(const std::string& Name, const std::string& Description)
{
    Port().Describe(Name, Description);
}

TButton::TButton(TForm& Owner) : TControl(Owner), FPort(Owner.Owner().Platform().NewButton(*this, Owner.Port())) {}

TButton::~TButton() = default;

void TButton::SetCaption(const std::string& Caption)
{
    FPort->SetCaption(Caption);
}

void TButton::SetTabOrder(int Order)
{
    FTabOrder = Order;
    Owner().TabOrderChanged();
}

void TButton::SetFocus()
{
    FPort->SetFocus();
}

void TButton::Click()
{
    Owner().Owner().Deliver([this] {
        if (OnClick) OnClick(this);
    });
}

TPaintBox::TPaintBox(TForm& Owner) : TControl(Owner), FPort(Owner.Owner().Platform().NewPaintBox(*this, Owner.Port()))
{
}

TPaintBox::~TPaintBox()
{
    Owner().Owner().Forget(*this);
}

namespace {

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
    TApplication& App = Owner().Owner();
    if (!App.InHandler()) {
        FPort->Repaint(Area);
        return;
    }
    if (FChanged.Width <= 0 || FChanged.Height <= 0) App.RepaintLater(*this);
    FChanged = Union(FChanged, Area);
}

void TPaintBox::RepaintChanged()
{
    const TRect Area = FChanged;
    FChanged = {};
    FPort->Repaint(Area);
}

void TPaintBox::Paint(const TScale& Scale, const TDeviceRect& Asked, TDeviceSurface& Surface)
{
    Owner().Owner().Guard([&] {
        const TDeviceRect Area = Intersect(Asked, Surface.Bounds());
        if (Area.Empty()) return;
        const TDrawRecord& Record = FCanvas.Record();
        if (!Record.Covers(Extent())) Surface.Fill(Area, Owner().Background());
        Record.Replay(Scale, Area, Extent(), Surface);
    });
}

void TPaintBox::PaintWithoutSurface(const TDeviceRect& Asked, TDeviceSurface& Fill)
{
    Owner().Owner().Guard([&] {
        const TDeviceRect Area = Intersect(Asked, Fill.Bounds());
        if (!Area.Empty()) Fill.Fill(Area, Owner().Background());
    });
}

} // namespace Ui
