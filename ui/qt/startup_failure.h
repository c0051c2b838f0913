// Whether the platform can start, and if not, why, in one line a user can
// act on: from pre-checks of the displays the environment names, and from
// what Qt's logging categories said on the way.
#pragma once

#include <string>
#include <vector>

namespace Ui {

// What the environment names, and what a pre-check found of it.
struct TDisplays {
    std::string Display;        // DISPLAY
    std::string WaylandDisplay; // WAYLAND_DISPLAY
    bool XDead = false;         // a local X display with no server listening
    bool WaylandDead = false;   // no Wayland compositor at the socket named, or at "wayland-0"
};

// Looks at the sockets of the displays the environment names, without
// speaking to the servers behind them.
TDisplays ProbeDisplays();

struct TStartUpPlan {
    std::string Failure;  // not empty: the platform cannot start, and this says why
    std::string Platform; // not empty: the only platforms Qt is to try
};

// Qt chooses among the displays the environment names, unless a platform
// was named for it (Named: "xcb", "wayland;xcb"); one that the pre-check
// found dead is left out, and where none is left the start fails before Qt
// tries any, and before the libraries below it write their own words.
TStartUpPlan PlanStartUp(const TDisplays& Displays, const std::string& Named);

// One message from Qt, as its handler got it.
struct TQtMessage {
    std::string Category;
    bool Fatal = false;
    bool Info = false;
    bool Warning = false;
    std::string Text;
};

// The line to show when the platform's start failed, without the program's
// name.
std::string StartUpFailure(const std::vector<TQtMessage>& Messages, const TDisplays& Displays);

// What to say when there is no display at all.
std::string NoDisplayLine();

} // namespace Ui
