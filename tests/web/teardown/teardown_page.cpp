// A page whose form is shown and then goes with its application object, as
// a program's does when its main block ends. What the page had set up for
// the form is written down twice by the page's own counter (count.js):
// while the form is shown, and once it is gone.
#include <emscripten/emscripten.h>

#include "ui/controls.h"
#include "ui/forms.h"

namespace {

class TShownForm : public Ui::TForm {
  public:
    explicit TShownForm(Ui::TApplication& Application) : TForm(Application)
    {
        SetClientSize(240, 160);
        SetCaption("Form1");
        Ui::TPaintBox* Box = Add<Ui::TPaintBox>();
        Box->SetBounds(0, 0, 240, 120);
        Ui::TButton* Button = Add<Ui::TButton>();
        Button->SetBounds(0, 120, 240, 40);
        Button->SetCaption("Rotate");
    }
};

} // namespace

int main(int argc, char* argv[])
{
    {
        Ui::TApplication Application;
        Application.Initialize(argc, argv);
        TShownForm* Form = nullptr;
        Application.CreateForm(Form);
        Form->Show();
        EM_ASM({ window.frustumWhileShown = window.frustumLeft(); });
    }
    EM_ASM({ window.frustumAfter = window.frustumLeft(); });
    return 0;
}
