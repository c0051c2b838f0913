// A program whose handler fails, built like frustum's main block on the
// layer: with "click" its button's OnClick throws, with "create" its
// OnCreate does. The failure test runs it on a real screen.
#include <cstring>
#include <exception>
#include <stdexcept>

#include "ui/forms.h"

namespace {

bool FailOnCreate = false;

class TFailingForm : public Ui::TForm {
  public:
    explicit TFailingForm(Ui::TApplication& Owner) : TForm(Owner)
    {
        SetPosition(100, 100);
        SetClientSize(240, 120);
        SetCaption("Form1");
        Button1 = Add<Ui::TButton>();
        Button1->SetBounds(0, 0, 240, 120);
        Button1->SetCaption("Fail");
        Button1->OnClick = [](Ui::TObject*) { throw std::runtime_error("the click handler failed"); };
        if (FailOnCreate) OnCreate = [](Ui::TObject*) { throw std::runtime_error("the create handler failed"); };
    }
    Ui::TButton* Button1;
};

TFailingForm* FailingForm = nullptr;

} // namespace

int main(int argc, char* argv[])
{
    FailOnCreate = argc > 1 && std::strcmp(argv[1], "create") == 0;
    try {
        Ui::TApplication Application;
        Application.Initialize(argc, argv);
        Application.CreateForm(FailingForm);
        return Application.Run();
    } catch (const std::exception& Failure) {
        return Ui::ReportFatal(Failure.what());
    }
}
