#include "ui/forms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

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
    Take(TFocusArrived{});
}

TPlatform& TForm::Platform() const
{
    return FApplication.Platform();
}

void TForm::Take(const TClientResized& Input)
{
    Relayout(Input.Client);
}

void TForm::Take(const TDeviceClientResized& Input)
{
    const TScale& Scale = Input.Scale;
    const double Width = Input.Width, Height = Input.Height;
    // The nearest whole device pixels, then the fewest logical pixels whose
    // device blocks reach the last of them, so that what fills the client
    // area reaches its last device pixel.
    const auto Logical = [&Scale](double Device) {
        const double Whole = std::floor(Device + 0.5);
        const auto Cover = Scale.Cover(Whole > 0 ? static_cast<std::int64_t>(std::min(Whole, 1e9)) : 0);
        return static_cast<int>(std::min<std::int64_t>(Cover, std::numeric_limits<int>::max()));
    };
    Relayout({Logical(Width), Logical(Height)});
}

void TForm::Take(const TLogicalClientResized& Input)
{
    // The nearest whole logical pixels, halves to even, whatever the scale:
    // the size stays the one the platform gave at every ratio, so that one
    // state has one picture at each.
    const auto Whole = [](double Logical) {
        if (!(Logical > 0)) return 0;
        return static_cast<int>(std::min(std::nearbyint(Logical), double{std::numeric_limits<int>::max()}));
    };
    Relayout({Whole(Input.Width), Whole(Input.Height)});
}

void TForm::Take(const TScaleChanged&)
{
    for (const auto& Control : FControls)
        Control->Rescaled();
    RepaintBoxes();
}

void TForm::Take(const TColoursChanged&)
{
    // The window's colours are asked for once it is made.
    if (!FPort) return;
    const TColor Now = FPort->Background();
    if (Now == FBackground) return;
    FBackground = Now;
    RepaintBoxes();
}

void TForm::RepaintBoxes()
{
    for (const auto& Control : FControls)
        if (auto* Box = dynamic_cast<TPaintBox*>(Control.get()))
            Box->Port().Repaint({0, 0, Box->Width(), Box->Height()}, FPort->Scale());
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

void TForm::Take(const TFocusArrived&)
{
    // The first button takes it, now or once it has a size again.
    FFocusOwed = true;
    ReturnFocus();
}

void TForm::Take(const TFocusLeft& Input)
{
    // What the platform did of its own is undone, as on a desktop, where a
    // press on the form or a hidden control leaves the focus on the form's
    // controls; what the user did is not, so that the keyboard can leave.
    FFocusOwed = Input.Why != TFocusLoss::Away;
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

void TForm::Take(const TReturnPressed&)
{
    // A press as the user makes it: the button's own, as a handler.
    if (TButton* Default = FirstButton()) Default->Take(TPressed{});
}

void TForm::Take(const TCloseRequested&)
{
    FApplication.CloseRequested(*this);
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

namespace {

// Whether an input runs the program's handlers.
template <class Input>
concept RunsHandlers = Input::RunsHandlers;

TApplication& OwnerOf(TForm& Form)
{
    return Form.Application();
}
TApplication& OwnerOf(TControl& Control)
{
    return Control.Form().Application();
}

} // namespace

template <class Target, class Input> void TApplication::Dispatch(Target& To, const Input& What) noexcept
{
    if (FTearingDown) {
        ++FCallsInTeardown;
        return;
    }
    // The layer's answer: a failure that escapes it ends the loop.
    const auto Answer = [&](const auto& One) noexcept {
        try {
            To.Take(One);
        } catch (...) {
            Fail(std::current_exception());
        }
    };
    std::visit(
        [&]<class Each>(const Each& One) {
            if constexpr (std::is_same_v<Each, TFailed>) {
                Fail(One.Failure);
            } else if constexpr (RunsHandlers<Each>) {
                if (FFailure) return;
                THandlerScope Scope(*this);
                Answer(One);
            } else {
                Answer(One);
            }
        },
        What);
}

template <class Target, class Inputs> void TInputOf<Target, Inputs>::Report(const Inputs& Input) const
{
    OwnerOf(*FTarget).Dispatch(*FTarget, Input);
}

// The inputs of the layer's three kinds of object, made once here.
template class TInputOf<TForm, TFormInput::TInputs>;
template class TInputOf<TButton, TButtonInput::TInputs>;
template class TInputOf<TPaintBox, TPaintBoxInput::TInputs>;

} // namespace Ui
