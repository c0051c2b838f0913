// The main block: the application object creates the main form and runs it.
#include <exception>

#include "app/unit1.h"
#include "ui/forms.h"

int main(int argc, char* argv[])
{
    try {
        Ui::TApplication Application;
        Application.Initialize(argc, argv);
        Application.CreateForm(Form1);
        return Application.Run();
    } catch (const std::exception& Failure) {
        return Ui::ReportFatal(Failure.what());
    }
}
