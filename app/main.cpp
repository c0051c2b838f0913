// The main block: the application object creates the main form and runs it.
#include <exception>

#include "app/information.h"
#include "app/unit1.h"
#include "ui/failure.h"
#include "ui/forms.h"

int main(int argc, char* argv[])
{
    if (const auto Status = AnswerInformationRequest(argc, argv)) return *Status;
    try {
        Ui::TApplication Application;
        Application.Initialize(argc, argv);
        Application.CreateForm(Form1);
        return Application.Run();
    } catch (...) {
        // Here the application object and its windows are gone already.
        return Ui::ReportFatal(std::current_exception());
    }
}
