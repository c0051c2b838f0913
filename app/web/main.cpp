// The page's entry: the main block as on the desktop, with the application
// object kept for the page's life, since Run hands control to the browser
// and does not return.
#include <exception>

#include "app/unit1.h"
#include "ui/failure.h"
#include "ui/forms.h"

int main(int argc, char* argv[])
{
    static Ui::TApplication Application;
    try {
        Application.Initialize(argc, argv);
        Application.CreateForm(Form1);
        return Application.Run();
    } catch (...) {
        return Ui::ReportFatal(std::current_exception());
    }
}
