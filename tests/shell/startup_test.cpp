// The one line a failed start says, from what Qt said on the way.
#include <gtest/gtest.h>

#include "ui/qt/startup_failure.h"

namespace {

const std::string Fatal = "This application failed to start because no Qt platform plugin could be initialized. "
                          "Reinstalling the application may fix this problem.\n\n"
                          "Available platform plugins are: offscreen, xcb, wayland.\n";

} // namespace

TEST(StartUpFailure, NamesWhatFailedWithAFittingHint)
{
    struct Case {
        const char* What;
        Ui::TStartUpContext Context;
        const char* Says;  // a part of the line
        bool NamesXvfbRun; // only where X11 is meant
    };
    const std::string NoWayland = "Failed to create wl_display (No such file or directory)";
    const std::string NoX = "could not connect to display :5";
    const Case Cases[] = {
        {"the X display", {{NoX, Fatal}, ":5", ""}, "the X display \":5\" cannot be opened (platform xcb)", true},
        {"the Wayland display",
         {{NoWayland, Fatal}, "", "wl-9"},
         "the Wayland display \"wl-9\" cannot be opened (platform wayland)",
         false},
        {"both tried, X named", {{NoWayland, NoX, Fatal}, ":5", ""}, "the X display \":5\"", true},
        {"both tried, Wayland named", {{NoWayland, NoX, Fatal}, "", "wl-9"}, "the Wayland display \"wl-9\"", false},
        {"both tried, both named",
         {{NoWayland, NoX, Fatal}, ":5", "wl-9"},
         "neither the Wayland display \"wl-9\" nor the X display \":5\"",
         false},
        {"the Wayland plugin",
         {{"Could not find the Qt platform plugin \"wayland\" in \"\"", Fatal}, "", "wl-9"},
         "the Qt platform plugin \"wayland\" is not installed; install Debian's package qt6-wayland",
         false},
        {"the X plugin",
         {{"Could not find the Qt platform plugin \"xcb\" in \"\"", Fatal}, ":5", ""},
         "install Debian's package libqt6gui6",
         false},
        {"a plugin nobody has",
         {{"Could not find the Qt platform plugin \"nosuch\" in \"\"", Fatal}, ":5", ""},
         "there is no Qt platform plugin \"nosuch\"; Available platform plugins are: offscreen, xcb, wayland.",
         false},
        {"something else",
         {{"first line\nsecond line", "a fatal word\nover two lines"}, ":5", ""},
         "a fatal word over two lines",
         false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        const std::string Line = Ui::StartUpFailure(C.Context);
        EXPECT_NE(Line.find(C.Says), std::string::npos) << Line;
        EXPECT_EQ(Line.find('\n'), std::string::npos) << Line;
        EXPECT_EQ(Line.find("xvfb-run") != std::string::npos, C.NamesXvfbRun) << Line;
    }
    EXPECT_TRUE(Ui::NoDisplayAtAll({{}, "", ""}, false));
    EXPECT_FALSE(Ui::NoDisplayAtAll({{}, "", ""}, true)) << "a platform asked for by name may need no display";
    EXPECT_FALSE(Ui::NoDisplayAtAll({{}, ":0", ""}, false));
    EXPECT_FALSE(Ui::NoDisplayAtAll({{}, "", "wayland-0"}, false));
}
