// Whether the platform can start, and the one line a failed start says.
#include <gtest/gtest.h>

#include "ui/qt/startup_failure.h"

using Ui::TDisplays;
using Ui::TQtMessage;

namespace {

// The three flags stand in the order fatal, info, warning. The text has a blank line in the middle
// and a newline at its end, so copying it whole into the result would break the one-line check.
// Its last sentence is what the row for an unknown plugin expects to read back.
const TQtMessage Fatal{"default", true, false, false,
                       "This application failed to start because no Qt platform plugin could be initialized. "
                       "Reinstalling the application may fix this problem.\n\n"
                       "Available platform plugins are: offscreen, xcb, wayland.\n"};

TQtMessage Info(const char* Category, const char* Text)
{
    return {Category, false, true, false, Text};
}
TQtMessage Warning(const char* Category, const char* Text)
{
    return {Category, false, false, true, Text};
}

} // namespace

// A failure is expected only where every display that could serve is dead or absent. With X :5
// alive and Wayland wl-9 dead, the plan has no failure and names xcb; with both dead it fails,
// unless the named platform needs neither, as offscreen does.
TEST(StartUp, ADisplayThePreCheckFoundDeadIsNotTried)
{
    struct Case {
        const char* What;
        // In order: X name, Wayland name, X found dead, Wayland found dead. A false flag does not
        // prove a display alive: host:5 has one too.
        TDisplays Displays;
        // Holds a list in Qt's own form, entries parted by semicolons and options after a colon,
        // so "wayland:opt;xcb" counts as wayland and xcb.
        const char* Named; // the platform named for Qt, if any
        const char* Fails; // a part of the line, or nothing: Qt is asked
        // Compared whole, in failing rows too. Empty means the plan picks nothing, as when a
        // platform is already named or both displays are alive.
        const char* Platform;
    };
    const Case Cases[] = {
        {"nothing named", {"", "", false, false}, "", "there is no display", ""},
        {"a dead X display", {":5", "", true, false}, "", "the X display \":5\" cannot be opened", ""},
        {"a dead Wayland display", {"", "wl-9", false, true}, "", "the Wayland display \"wl-9\" cannot be opened", ""},
        {"both dead", {":5", "wl-9", true, true}, "", "neither the Wayland display \"wl-9\" nor the X display", ""},
        {"Wayland dead, X alive", {":5", "wl-9", false, true}, "", "", "xcb"},
        {"X dead, Wayland alive", {":5", "wl-9", true, false}, "", "", "wayland"},
        {"both alive: Qt chooses", {":5", "wl-9", false, false}, "", "", ""},
        {"a remote X display: only Qt can tell", {"host:5", "", false, false}, "", "", ""},
        {"a platform named: Qt is asked for it", {":5", "", false, false}, "xcb", "", ""},
        {"a platform named for a dead X display", {":5", "", true, false}, "xcb", "the X display \":5\"", ""},
        {"a platform named for a dead Wayland display",
         {"", "wl-9", false, true},
         "wayland",
         "the Wayland display \"wl-9\"",
         ""},
        {"platforms named, each dead", {":5", "wl-9", true, true}, "wayland:opt;xcb", "neither the Wayland", ""},
        {"platforms named, one alive", {":5", "wl-9", false, true}, "wayland;xcb", "", ""},
        {"a platform named for no display", {":5", "wl-9", true, true}, "offscreen", "", ""},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        const Ui::TStartUpPlan Plan = Ui::PlanStartUp(C.Displays, C.Named);
        // An empty Fails needs its own branch: find locates an empty string at 0 in any text, so
        // the search below would pass even for a plan that fails.
        if (*C.Fails == '\0')
            EXPECT_EQ(Plan.Failure, "");
        else
            EXPECT_NE(Plan.Failure.find(C.Fails), std::string::npos) << Plan.Failure;
        EXPECT_EQ(Plan.Platform, C.Platform);
    }
}

// The display names decide between messages: with both plugins reported as failed but only wl-9
// named, the line must blame the Wayland display.
TEST(StartUp, AFailedStartNamesWhatFailedByQtsCategoriesWithAFittingHint)
{
    struct Case {
        const char* What;
        std::vector<TQtMessage> Messages;
        // Rows give the two names only and leave out the dead flags; here the messages tell what
        // failed.
        TDisplays Displays;
        const char* Says;  // a part of the line
        bool NamesXvfbRun; // only where X11 is meant
    };
    const TQtMessage NoX = Warning("qt.qpa.xcb", "could not connect to display :5");
    // "Even though it was found" means the plugin is present but did not start, so the line blames
    // the display; "Could not find" in later rows leads to a package hint instead.
    const TQtMessage XFailed =
        Info("qt.qpa.plugin", "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.");
    const TQtMessage WaylandFailed =
        Info("qt.qpa.plugin", "Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found.");
    // Carries no category and no flag, so only its text can identify it.
    const TQtMessage NoWaylandDisplay{"", false, false, false, "Failed to create wl_display (No such file)"};
    // In the last row no message speaks of a plugin or display, so the fatal text itself is
    // expected, its newline turned into a space.
    const Case Cases[] = {
        {"the X display",
         {NoX, XFailed, Fatal},
         {":5", ""},
         "the X display \":5\" cannot be opened (platform xcb)",
         true},
        {"the Wayland display",
         {NoWaylandDisplay, WaylandFailed, Fatal},
         {"", "wl-9"},
         "the Wayland display \"wl-9\" cannot be opened (platform wayland)",
         false},
        {"both tried, X named", {WaylandFailed, NoX, XFailed, Fatal}, {":5", ""}, "the X display \":5\"", true},
        {"both tried, Wayland named",
         {WaylandFailed, XFailed, Fatal},
         {"", "wl-9"},
         "the Wayland display \"wl-9\"",
         false},
        {"both tried, both named",
         {WaylandFailed, NoX, XFailed, Fatal},
         {":5", "wl-9"},
         "neither the Wayland display \"wl-9\" nor the X display \":5\"",
         false},
        {"the Wayland plugin",
         {Warning("qt.qpa.plugin", "Could not find the Qt platform plugin \"wayland\" in \"\""), Fatal},
         {"", "wl-9"},
         "the Qt platform plugin \"wayland\" is not installed; install Debian's package qt6-wayland",
         false},
        {"the X plugin",
         {Warning("qt.qpa.plugin", "Could not find the Qt platform plugin \"xcb\" in \"\""), Fatal},
         {":5", ""},
         "install Debian's package libqt6gui6",
         false},
        {"a plugin nobody has",
         {Warning("qt.qpa.plugin", "Could not find the Qt platform plugin \"nosuch\" in \"\""), Fatal},
         {":5", ""},
         "there is no Qt platform plugin \"nosuch\"; Available platform plugins are: offscreen, xcb, wayland.",
         false},
        {"something else",
         {{"", false, false, true, "first line\nsecond line"},
          {"default", true, false, false, "a fatal word\nover two lines"}},
         {":5", ""},
         "a fatal word over two lines",
         false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        const std::string Line = Ui::StartUpFailure(C.Messages, C.Displays);
        EXPECT_NE(Line.find(C.Says), std::string::npos) << Line;
        // Fatal and both messages of the last row contain newlines, so this catches text passed on
        // unjoined.
        EXPECT_EQ(Line.find('\n'), std::string::npos) << Line;
        // Checked both ways: the hint must appear where :5 alone is named and could not be opened,
        // and must be absent for a missing xcb plugin, which a virtual X server would not supply.
        EXPECT_EQ(Line.find("xvfb-run") != std::string::npos, C.NamesXvfbRun) << Line;
    }
}
