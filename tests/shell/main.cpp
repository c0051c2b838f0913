// The shell tests share one application object, as the program does.
#include <gtest/gtest.h>

#include "main_form.h"

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no screen.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    // Qt's offscreen platform, unless a test asks for another.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Ui::TApplication App;
    App.Initialize(argc, argv);
    Testing::Application = &App;
    return RUN_ALL_TESTS();
}
