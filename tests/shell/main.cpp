// The shell tests share one application object, as the program does.
#include <gtest/gtest.h>

#include "main_form.h"

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    Ui::TApplication App;
    App.Initialize(argc, argv);
    Testing::Application = &App;
    return RUN_ALL_TESTS();
}
