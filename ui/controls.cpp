#include "ui/controls.h"

#include "ui/forms.h"

namespace Ui {

TControl::TControl(TForm& Owner) : FOwner(Owner)
{
    Owner.InsertControl(this);
}

TControl::~TControl() = default;

void TControl::SetBounds(int Left, int Top, int Width, int Height)
{
    FDesign = {Left, Top, Width < 0 ? 0 : Width, Height < 0 ? 0 : Height};
    FDesignClient = {FOwner.ClientWidth(), FOwner.ClientHeight()};
    FBounds = FDesign;
    Place(FBounds);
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
    Place(FBounds);
}

void TControl::SetAccessibleText(const std::string& Name, const std::string& Description)
{
    Describe(Name, Description);
}

void TButton::Click()
{
    if (OnClick) OnClick(this);
}

} // namespace Ui
