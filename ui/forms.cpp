#include "ui/forms.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Ui {

TForm::TForm(TApplication& Owner) : FOwner(Owner)
{
    // Made once every member is: a platform may report the new window's size
    // or scale back before it returns.
    FPort = Owner.Platform().NewForm(*this);
}

TForm::~TForm()
{
    FControls.clear();
}

void TForm::SetPosition(int Left, int Top)
{
    FPort->SetPosition(Left, Top);
}

void TForm::SetClientSize(int Width, int Height)
{
    // The controls follow at once; the window's own report then agrees.
    Relayout({Width, Height});
    FPort->SetClientSize({Width, Height});
}

void TForm::SetCaption(const std::string& Caption)
{
    FPort->SetCaption(Caption);
}

void TForm::Show()
{
    FPort->Show(FOwner.IsMain(*this));
    FocusFirstControl();
}

void TForm::ClientResized(TSize Client)
{
    FOwner.Guard([&] { Relayout(Client); });
}

void TForm::ScaleChanged()
{
    FOwner.Guard([&] {
        for (const auto& Control : FControls)
            Control->Rescaled();
    });
}

void TForm::Relayout(TSize Client)
{
    if (Client == FClient) return;
    FClient = Client;
    for (const auto& Control : FControls)
        Control->ParentResized(Client);
}

void TForm::DoCreate()
{
    TApplication::THandlerScope Scope(FOwner);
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

TApplication::TApplication(std::unique_ptr<TPlatform> Platform) : FPlatform(std::move(Platform)) {}

TApplication::~TApplication()
{
    FForms.clear();
}

void TApplication::Initialize(int& Argc, char** Argv)
{
    FPlatform->Initialize(Argc, Argv);
}

void TApplication::AddForm(std::unique_ptr<TForm> Form)
{
    TForm& Created = *Form;
    FForms.push_back(std::move(Form));
    try {
        Created.DoCreate();
    } catch (...) {
        std::erase_if(FForms, [&Created](const auto& F) { return F.get() == &Created; });
        throw;
    }
}

int TApplication::Run()
{
    if (FForms.empty()) throw std::logic_error("the application has no main form");
    int Status = 0;
    if (!FFailure) {
        FForms.front()->Show();
        Status = FPlatform->RunLoop(FForms.front()->Port());
    }
    if (FFailure) std::rethrow_exception(std::exchange(FFailure, nullptr));
    return Status;
}

void TApplication::Fail(std::exception_ptr Failure) noexcept
{
    if (FFailure) return;
    FFailure = std::move(Failure);
    FPlatform->EndLoop(FFailure);
}

void TApplication::RepaintLater(TPaintBox& Box)
{
    FChangedBoxes.push_back(&Box);
}

void TApplication::Forget(TPaintBox& Box)
{
    std::erase(FChangedBoxes, &Box);
}

void TApplication::RepaintChanged() noexcept
{
    for (TPaintBox* Box : std::exchange(FChangedBoxes, {}))
        Box->RepaintChanged();
}

} // namespace Ui
