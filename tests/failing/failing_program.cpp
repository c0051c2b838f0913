// A program whose handler fails, built like frustum's main block on the
// layer: with "click" its button's OnClick throws, with "create" its
// OnCreate does; with "close" nothing fails, and the window is closed by its
// close box; a page built with "abort" aborts before it makes anything, as
// a program that cannot start does. The failure test runs it on a real
// screen. A page takes no arguments: there FRUSTUM_FAIL names the handler
// when it is built.
//
// On the desktop it says last, on standard output, how many calls from the
// backend reached the layer after the application object began to go: the
// failure path ends it with its window open and its button focused.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "ui/failure.h"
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

int Start(Ui::TApplication& Application, int argc, char* argv[])
{
    Application.Initialize(argc, argv);
    Application.CreateForm(FailingForm);
    return Application.Run();
}

int Main(int argc, char* argv[])
{
    try {
#ifdef FRUSTUM_FAIL
        if (std::strcmp(FRUSTUM_FAIL, "abort") == 0) std::abort();
        FailOnCreate = std::strcmp(FRUSTUM_FAIL, "create") == 0;
        // A page's loop outlives main: so must the application object.
        static Ui::TApplication Application;
#else
        FailOnCreate = argc > 1 && std::strcmp(argv[1], "create") == 0;
        // Gone, with its windows, before the failure is reported.
        Ui::TApplication Application;
#endif
        return Start(Application, argc, argv);
    } catch (...) {
        return Ui::ReportFatal(std::current_exception());
    }
}

} // namespace

int main(int argc, char* argv[])
{
    const int Status = Main(argc, argv);
#ifndef FRUSTUM_FAIL
    std::printf("calls in teardown: %d\n", Ui::TApplication::CallsInTeardown());
    std::fflush(stdout);
#endif
    return Status;
}
