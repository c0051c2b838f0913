#include "ui/qt/startup_failure.h"

#include <algorithm>

namespace Ui {

namespace {

bool Said(const TStartUpContext& Context, const std::string& Text)
{
    return std::any_of(Context.Messages.begin(), Context.Messages.end(),
                       [&Text](const std::string& M) { return M.find(Text) != std::string::npos; });
}

// The name in quotes after Lead in any message, if one says it.
std::string QuotedAfter(const TStartUpContext& Context, const std::string& Lead)
{
    for (const std::string& M : Context.Messages)
        if (const auto At = M.find(Lead); At != std::string::npos) {
            const auto Start = At + Lead.size();
            const auto End = M.find('"', Start);
            if (End != std::string::npos) return M.substr(Start, End - Start);
        }
    return {};
}

// Debian's package that holds a platform plugin, or nothing for a name that
// none of them has.
std::string PackageOf(const std::string& Plugin)
{
    if (Plugin == "wayland" || Plugin == "wayland-egl") return "qt6-wayland";
    if (Plugin == "xcb" || Plugin == "offscreen" || Plugin == "minimal") return "libqt6gui6";
    for (const char* Other : {"eglfs", "linuxfb", "minimalegl", "vkkhrdisplay", "vnc"})
        if (Plugin == Other) return "qt6-qpa-plugins";
    return {};
}

std::string OneLine(std::string Text)
{
    std::replace(Text.begin(), Text.end(), '\n', ' ');
    std::string Out;
    for (char C : Text)
        if (C != ' ' || (!Out.empty() && Out.back() != ' ')) Out += C;
    while (!Out.empty() && Out.back() == ' ')
        Out.pop_back();
    return Out;
}

} // namespace

std::string NoDisplayLine()
{
    return "there is no display: neither WAYLAND_DISPLAY nor DISPLAY is set; start it from a desktop session, or "
           "without one under xvfb-run";
}

bool NoDisplayAtAll(const TStartUpContext& Context, bool PlatformNamed)
{
    return !PlatformNamed && Context.Display.empty() && Context.WaylandDisplay.empty();
}

std::string StartUpFailure(const TStartUpContext& Context)
{
    const std::string Missing = QuotedAfter(Context, "Could not find the Qt platform plugin \"");
    if (!Missing.empty()) {
        if (const std::string Package = PackageOf(Missing); !Package.empty())
            return "the Qt platform plugin \"" + Missing + "\" is not installed; install Debian's package " + Package;
        // A name no package has: Qt's list of the plugins there are helps most.
        const std::string Fatal = Context.Messages.empty() ? "" : Context.Messages.back();
        const auto Available = Fatal.find("Available platform plugins are:");
        return "there is no Qt platform plugin \"" + Missing + "\"" +
               (Available != std::string::npos ? "; " + OneLine(Fatal.substr(Available)) : std::string());
    }
    const bool Wayland = Said(Context, "Failed to create wl_display");
    const bool X11 = Said(Context, "could not connect to display");
    const std::string WaylandName = Context.WaylandDisplay.empty() ? "wayland-0" : Context.WaylandDisplay;
    const std::string WaylandLine = "the Wayland display \"" + WaylandName +
                                    "\" cannot be opened (platform wayland); check WAYLAND_DISPLAY and "
                                    "XDG_RUNTIME_DIR, or start it from a desktop session";
    const std::string XLine = "the X display \"" + Context.Display +
                              "\" cannot be opened (platform xcb); check DISPLAY, or run it without a desktop "
                              "under xvfb-run";
    // Where Qt tried both, the display the environment names is the one meant.
    if (X11 && Wayland) {
        if (!Context.Display.empty() && Context.WaylandDisplay.empty()) return XLine;
        if (Context.Display.empty() && !Context.WaylandDisplay.empty()) return WaylandLine;
        return "neither the Wayland display \"" + WaylandName + "\" nor the X display \"" + Context.Display +
               "\" can be opened; check WAYLAND_DISPLAY and DISPLAY";
    }
    if (X11) return XLine;
    if (Wayland) return WaylandLine;
    if (NoDisplayAtAll(Context, true)) return NoDisplayLine();
    return Context.Messages.empty() ? "the platform did not start" : OneLine(Context.Messages.back());
}

} // namespace Ui
