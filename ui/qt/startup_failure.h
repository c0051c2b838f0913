// Why the platform could not start, in one line a user can act on, from
// what Qt said on the way and which displays the environment names.
#pragma once

#include <string>
#include <vector>

namespace Ui {

struct TStartUpContext {
    std::vector<std::string> Messages; // what Qt said before it gave up, the last one its fatal word
    std::string Display;               // DISPLAY
    std::string WaylandDisplay;        // WAYLAND_DISPLAY
};

// Whether there is no display of any kind to try: neither variable is set
// and no platform was asked for by name.
bool NoDisplayAtAll(const TStartUpContext& Context, bool PlatformNamed);

// What to say when there is no display at all.
std::string NoDisplayLine();

// The line to show, without the program's name.
std::string StartUpFailure(const TStartUpContext& Context);

} // namespace Ui
