// The main block: the application object creates the main form and runs it.
#include "app/unit1.h"
#include "ui/forms.h"

int main(int argc, char* argv[])
{
    Ui::TApplication Application;
    Application.Initialize(argc, argv);
    Application.CreateForm(Form1);
    Application.Run();
    return 0;
}
