#include "ui/forms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "ui/raster.h"

namespace Ui {

TForm::TForm(TApplication& Application) : FApplication(Application)
{
    // Made once every member is: a platform may report the new window's size
    // or scale back before it returns.
    FPort = Application.Platform().NewForm(TFormInput(*this));
    FBackground = FPort->Background();
}

TForm::~TForm()
{
    // The last made goes first, each taken off the list before it goes, so
    // that the list holds only whole controls whatever its going sets off.
    while (!FControls.empty()) {
        std::unique_ptr<TControl> Last = std::move(FControls.back());
        FControls.pop_back();
        Last.reset();
    }
}

void TFormInput::ClientResized(TSize Client) const
{
    if (FForm->FApplication.Admits()) FForm->ClientResized(Client);
}

void TFormInput::DeviceClientResized(const TScale& Scale, double Width, double Height) const
{
    if (FForm->FApplication.Admits()) FForm->DeviceClientResized(Scale, Width, Height);
}

void TFormInput::ScaleChanged() const
{
    if (FForm->FApplication.Admits()) FForm->ScaleChanged();
}

void TFormInput::ColoursChanged() const
{
    if (FForm->FApplication.Admits()) FForm->ColoursChanged();
}

void TFormInput::FocusArrived() const
{
    if (FForm->FApplication.Admits()) FForm->FocusArrived();
}

void TFormInput::FocusLeft(TFocusLoss Why) const
{
    if (FForm->FApplication.Admits()) FForm->FocusLeft(Why);
}

void TFormInput::ReturnPressed() const
{
    if (FForm->FApplication.Admits()) FForm->ReturnPressed();
}

void TFormInput::CloseRequested() const
{
    if (FForm->FApplication.Admits()) FForm->FApplication.CloseRequested(*FForm);
}

void TFormInput::Failed(std::exception_ptr Failure) const
{
    if (FForm->FApplication.Admits()) FForm->FApplication.Fail(std::move(Failure));
}

void TForm::AddControl(std::unique_ptr<TControl> Control)
{
    FControls.push_back(std::move(Control));
    // Every paint box lies below every button, so that nothing drawn covers
    // a button; among their own kind, the later made lies above.
    for (const bool Buttons : {false, true})
        for (const auto& Each : FControls)
            if ((dynamic_cast<TButton*>(Each.get()) != nullptr) == Buttons) Each->Port().Raise();
    TabOrderChanged();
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
    FPort->Show(FApplication.IsMain(*this));
    FocusArrived();
}

void TForm::ClientResized(TSize Client)
{
    FApplication.Guard([&] { Relayout(Client); });
}

void TForm::DeviceClientResized(const TScale& Scale, double Width, double Height)
{
    // The nearest whole device pixels, then the fewest logical pixels whose
    // device blocks reach the last of them, so that what fills the client
    // area reaches its last device pixel.
    const auto Logical = [&Scale](double Device) {
        const double Whole = std::floor(Device + 0.5);
        const auto Cover = Scale.Cover(Whole > 0 ? static_cast<std::int64_t>(std::min(Whole, 1e9)) : 0);
        return static_cast<int>(std::min<std::int64_t>(Cover, std::numeric_limits<int>::max()));
    };
    ClientResized({Logical(Width), Logical(Height)});
}

void TForm::ScaleChanged()
{
    FApplication.Guard([&] {
        for (const auto& Control : FControls)
            Control->Rescaled();
        RepaintBoxes();
    });
}

void TForm::ColoursChanged()
{
    // The window's colours are asked for once it is made.
    if (!FPort) return;
    FApplication.Guard([&] {
        const TColor Now = FPort->Background();
        if (Now == FBackground) return;
        FBackground = Now;
        RepaintBoxes();
    });
}

void TForm::RepaintBoxes()
{
    for (const auto& Control : FControls)
        if (auto* Box = dynamic_cast<TPaintBox*>(Control.get()))
            Box->Port().Repaint({0, 0, Box->Width(), Box->Height()});
}

void TForm::Relayout(TSize Client)
{
    if (Client == FClient) return;
    FClient = Client;
    for (const auto& Control : FControls)
        Control->ParentResized(Client);
    // A button that shows again takes back the focus that its hiding took.
    ReturnFocus();
}

void TForm::DoCreate()
{
    TApplication::THandlerScope Scope(FApplication);
    if (OnCreate) OnCreate(this);
}

TButton* TForm::FirstButton() const
{
    TButton* First = nullptr;
    for (const auto& Control : FControls)
        if (auto* Button = dynamic_cast<TButton*>(Control.get()))
            if (First == nullptr || Button->TabOrder() < First->TabOrder()) First = Button;
    return First;
}

void TForm::FocusArrived()
{
    // The first button takes it, now or once it has a size again.
    FFocusOwed = true;
    ReturnFocus();
}

void TForm::FocusLeft(TFocusLoss Why)
{
    // What the platform did of its own is undone, as on a desktop, where a
    // press on the form or a hidden control leaves the focus on the form's
    // controls; what the user did is not, so that the keyboard can leave.
    FFocusOwed = Why != TFocusLoss::Away;
    ReturnFocus();
}

void TForm::ReturnFocus()
{
    if (!FFocusOwed) return;
    TButton* First = FirstButton();
    // A button of no size can be neither seen nor focused: it takes the
    // focus once it has a size again.
    if (First == nullptr || First->Width() <= 0 || First->Height() <= 0) return;
    FFocusOwed = false;
    First->SetFocus();
}

void TForm::ReturnPressed()
{
    // A press as the user makes it: the button's own click, as a handler.
    if (TButton* Default = FirstButton()) Default->Click();
}

void TForm::TabOrderChanged()
{
    // The first button in tab order is the default one: Return presses it
    // where no other button has the focus.
    TButton* First = FirstButton();
    for (const auto& Control : FControls)
        if (auto* Button = dynamic_cast<TButton*>(Control.get())) Button->Port().SetDefault(Button == First);
}

TApplication::TApplication(std::unique_ptr<TPlatform> Platform) : FPlatform(std::move(Platform)) {}

TApplication::~TApplication()
{
    FTearingDown = true;
    // The last made goes first, the main form last, each taken off the list
    // before it goes.
    while (!FForms.empty()) {
        std::unique_ptr<TForm> Last = std::move(FForms.back());
        FForms.pop_back();
        Last.reset();
    }
}

bool TApplication::Admits() noexcept
{
    if (!FTearingDown) return true;
    ++FCallsInTeardown;
    return false;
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

void TApplication::CloseRequested(TForm& Form)
{
    // After a failure the loop is ending already.
    if (FFailure) return;
    if (!IsMain(Form)) {
        Form.Port().Hide();
        return;
    }
    FCloseAsked = true;
    if (!InHandler()) EndClosedLoop();
}

void TApplication::EndClosedLoop() noexcept
{
    if (!std::exchange(FCloseAsked, false) || FFailure || FLoopEnded) return;
    FLoopEnded = true;
    FPlatform->EndLoop(nullptr);
}

void TApplication::Fail(std::exception_ptr Failure) noexcept
{
    if (FFailure) return;
    FFailure = std::move(Failure);
    // Once the loop is ending, the failure still goes on from Run.
    if (std::exchange(FLoopEnded, true)) return;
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
    // The list is taken before the boxes are asked, and its room given back
    // after, so that a press needs no memory for it.
    std::vector<TPaintBox*> Boxes;
    Boxes.swap(FChangedBoxes);
    for (TPaintBox* Box : Boxes)
        Box->RepaintChanged();
    Boxes.clear();
    if (FChangedBoxes.empty()) FChangedBoxes.swap(Boxes);
}

} // namespace Ui
