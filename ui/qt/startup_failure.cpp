#include "ui/qt/startup_failure.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace Ui {

namespace {

// Whether something listens at a Unix socket, abstract when the name begins
// with a zero byte.
bool Listening(const std::string& Name)
{
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    if (Name.empty() || Name.size() >= sizeof Address.sun_path) return false;
    std::memcpy(Address.sun_path, Name.data(), Name.size());
    const int Socket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Socket < 0) return true; // cannot tell: let Qt try
    const bool Ok = connect(Socket, reinterpret_cast<const sockaddr*>(&Address),
                            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + Name.size())) == 0;
    close(Socket);
    return Ok;
}

// The display number of a local X display (":0", ":0.1", "unix:0"), or -1
// for one on another host, which only the server can answer for.
long LocalXDisplay(const std::string& Display)
{
    std::string Rest;
    if (Display.rfind(':', 0) == 0)
        Rest = Display.substr(1);
    else if (Display.rfind("unix:", 0) == 0)
        Rest = Display.substr(5);
    else
        return -1;
    char* End = nullptr;
    const long Number = std::strtol(Rest.c_str(), &End, 10);
    if (End == Rest.c_str() || (*End != '\0' && *End != '.') || Number < 0) return -1;
    return Number;
}

std::string WaylandName(const TDisplays& D)
{
    return D.WaylandDisplay.empty() ? "wayland-0" : D.WaylandDisplay;
}

std::string WaylandLine(const TDisplays& D)
{
    return "the Wayland display \"" + WaylandName(D) +
           "\" cannot be opened (platform wayland); check WAYLAND_DISPLAY and XDG_RUNTIME_DIR, or start it from a "
           "desktop session";
}

std::string XLine(const TDisplays& D)
{
    return "the X display \"" + D.Display +
           "\" cannot be opened (platform xcb); check DISPLAY, or run it without a desktop under xvfb-run";
}

std::string NeitherLine(const TDisplays& D)
{
    return "neither the Wayland display \"" + WaylandName(D) + "\" nor the X display \"" + D.Display +
           "\" can be opened; check WAYLAND_DISPLAY and DISPLAY";
}

// The first name in double quotes: Qt names a plugin only in its text.
std::string Quoted(const std::string& Text)
{
    const auto Start = Text.find('"');
    if (Start == std::string::npos) return {};
    const auto End = Text.find('"', Start + 1);
    return End == std::string::npos ? std::string() : Text.substr(Start + 1, End - Start - 1);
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

TDisplays ProbeDisplays()
{
    TDisplays D;
    const char* Display = std::getenv("DISPLAY");
    const char* Wayland = std::getenv("WAYLAND_DISPLAY");
    D.Display = Display != nullptr ? Display : "";
    D.WaylandDisplay = Wayland != nullptr ? Wayland : "";
    if (const long Number = LocalXDisplay(D.Display); Number >= 0) {
        const std::string Path = "/tmp/.X11-unix/X" + std::to_string(Number);
        D.XDead = !Listening(std::string(1, '\0') + Path) && !Listening(Path);
    }
    // A socket handed down is used instead of the display named; where
    // none is named, libwayland tries "wayland-0".
    if (std::getenv("WAYLAND_SOCKET") == nullptr) {
        const char* Runtime = std::getenv("XDG_RUNTIME_DIR");
        const std::string Name = WaylandName(D);
        if (Name.front() == '/')
            D.WaylandDead = !Listening(Name);
        else
            D.WaylandDead = Runtime == nullptr || *Runtime == '\0' || !Listening(std::string(Runtime) + "/" + Name);
    }
    return D;
}

TStartUpPlan PlanStartUp(const TDisplays& D, const std::string& Named)
{
    if (!Named.empty()) {
        // Qt tries the names in turn, each with its options after a colon;
        // the start fails here only where each would fail there.
        bool DeadX = false, DeadWayland = false;
        for (std::size_t At = 0; At <= Named.size();) {
            const std::size_t End = std::min(Named.find(';', At), Named.size());
            const std::string Name = Named.substr(At, std::min(Named.find(':', At), End) - At);
            At = End + 1;
            if (Name == "xcb" && D.XDead)
                DeadX = true;
            else if (Name.rfind("wayland", 0) == 0 && D.WaylandDead)
                DeadWayland = true;
            else
                return {};
        }
        return {DeadX && DeadWayland ? NeitherLine(D) : DeadWayland ? WaylandLine(D) : XLine(D), {}};
    }
    const bool Wayland = !D.WaylandDisplay.empty(), X = !D.Display.empty();
    if (!Wayland && !X) return {NoDisplayLine(), {}};
    const bool WaylandLeft = Wayland && !D.WaylandDead, XLeft = X && !D.XDead;
    if (!WaylandLeft && !XLeft) return {Wayland && X ? NeitherLine(D) : Wayland ? WaylandLine(D) : XLine(D), {}};
    if ((Wayland && !WaylandLeft) || (X && !XLeft)) return {{}, WaylandLeft ? "wayland" : "xcb"};
    return {};
}

std::string StartUpFailure(const std::vector<TQtMessage>& Messages, const TDisplays& D)
{
    bool TriedX = false, TriedWayland = false;
    std::string Missing;
    for (const TQtMessage& M : Messages) {
        if (M.Category == "qt.qpa.xcb") TriedX = true;
        if (M.Category != "qt.qpa.plugin") continue;
        const std::string Plugin = Quoted(M.Text);
        // A warning: the plugin is not there; an information: it is, and
        // could not start.
        if (M.Warning && Missing.empty()) Missing = Plugin;
        if (M.Info && Plugin == "xcb") TriedX = true;
        if (M.Info && Plugin.rfind("wayland", 0) == 0) TriedWayland = true;
    }
    if (!Missing.empty() && !TriedX && !TriedWayland) {
        if (const std::string Package = PackageOf(Missing); !Package.empty())
            return "the Qt platform plugin \"" + Missing + "\" is not installed; install Debian's package " + Package;
        // A name no package has: Qt's list of the plugins there are helps most.
        for (const TQtMessage& M : Messages)
            if (const auto At = M.Text.find("Available platform plugins are:"); M.Fatal && At != std::string::npos)
                return "there is no Qt platform plugin \"" + Missing + "\"; " + OneLine(M.Text.substr(At));
        return "there is no Qt platform plugin \"" + Missing + "\"";
    }
    // Where Qt tried both, the display the environment names is the one meant.
    if (TriedX && TriedWayland) {
        if (!D.Display.empty() && D.WaylandDisplay.empty()) return XLine(D);
        if (D.Display.empty() && !D.WaylandDisplay.empty()) return WaylandLine(D);
        return NeitherLine(D);
    }
    if (TriedX) return XLine(D);
    if (TriedWayland) return WaylandLine(D);
    if (D.Display.empty() && D.WaylandDisplay.empty()) return NoDisplayLine();
    return Messages.empty() ? "the platform did not start" : OneLine(Messages.back().Text);
}

} // namespace Ui
