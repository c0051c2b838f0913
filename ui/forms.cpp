#include "ui/forms.h"

namespace Ui {

void TForm::InsertControl(TControl* Control)
{
    FControls.emplace_back(Control);
}

void TForm::ClientResized(TSize Client)
{
    if (Client == FClient) return;
    FClient = Client;
    for (const auto& Control : FControls)
        Control->ParentResized(Client);
}

void TForm::ScaleChanged()
{
    for (const auto& Control : FControls)
        Control->PlaceAgain();
}

void TForm::DoCreate()
{
    if (OnCreate) OnCreate(this);
}

void TForm::FocusFirstControl()
{
    TButton* First = nullptr;
    for (const auto& Control : FControls)
        if (auto* Button = dynamic_cast<TButton*>(Control.get()))
            if (First == nullptr || Button->TabOrder() < First->TabOrder()) First = Button;
    if (First != nullptr) First->SetFocus();
}

void TApplication::AddForm(std::unique_ptr<TForm> Form)
{
    TForm& Created = *Form;
    FForms.push_back(std::move(Form));
    Created.DoCreate();
}

} // namespace Ui
