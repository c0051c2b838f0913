// Start-up of a program against its floor, in turns, on a bare X server, up
// to the first pixel painted at X Y by a window of the process started:
// timed, with VmHWM once it stands (NAME/time, NAME/memory), or under
// callgrind (NAME/instructions), printed once every run is in
// (bench/figures.h). A failure ends it with a message and status 1, and
// leaves no process of its own running.
//
//   startup_probe [--count] NAME RUNS X Y -- PROGRAM [ARGS...] -- FLOOR [ARGS...]
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "figures.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

unsigned long PixelAt(Display* X, int Px, int Py)
{
    // Read from the root window, so the pixel is what the screen shows there, whichever window
    // painted it.
    XImage* Image = XGetImage(X, DefaultRootWindow(X), Px, Py, 1, 1, AllPlanes, ZPixmap);
    if (Image == nullptr) throw Failure("cannot read the screen at the probe point");
    const unsigned long Pixel = XGetPixel(Image, 0, 0);
    XDestroyImage(Image);
    return Pixel;
}

// The process that owns the topmost mapped top-level window at (Px, Py), or
// 0 when that window names none.
long OwnerAt(Display* X, int Px, int Py)
{
    Window Root = 0, Parent = 0, *Children = nullptr;
    unsigned Count = 0;
    if (XQueryTree(X, DefaultRootWindow(X), &Root, &Parent, &Children, &Count) == 0) return 0;
    const Atom PidAtom = XInternAtom(X, "_NET_WM_PID", False);
    long Pid = 0;
    // Children come bottom first.
    for (unsigned K = Count; K-- > 0;) {
        XWindowAttributes A;
        if (XGetWindowAttributes(X, Children[K], &A) == 0 || A.map_state != IsViewable) continue;
        // The window covers its left and top edge but not its right and bottom one: at x 290 and
        // 360 wide, it holds 290 to 649.
        if (Px < A.x || Py < A.y || Px >= A.x + A.width || Py >= A.y + A.height) continue;
        Atom Type = 0;
        int Format = 0;
        unsigned long Items = 0, After = 0;
        unsigned char* Data = nullptr;
        // Xlib hands over items of format 32 as longs, even where a long has 64 bits, hence the
        // cast below.
        if (XGetWindowProperty(X, Children[K], PidAtom, 0, 1, False, XA_CARDINAL, &Type, &Format, &Items, &After,
                               &Data) == Success &&
            Data != nullptr && Format == 32 && Items == 1)
            Pid = *reinterpret_cast<long*>(Data);
        if (Data != nullptr) XFree(Data);
        // Only the topmost window at the point counts: one without a process id leaves 0 instead
        // of passing the question to the window beneath.
        break;
    }
    if (Children != nullptr) XFree(Children);
    return Pid;
}

// The number after Key at the start of a line of the file Path, or 0.
double NumberAfter(const std::string& Path, const std::string& Key)
{
    std::ifstream File(Path);
    std::string Line;
    // atof skips the blanks after Key and stops at the unit: "VmHWM:   5120 kB" gives 5120.
    while (std::getline(File, Line))
        if (Line.rfind(Key, 0) == 0) return std::atof(Line.c_str() + Key.size());
    return 0;
}

bool Exited(pid_t Pid, int& Code)
{
    // WNOHANG makes this a poll: 0 comes back while the child runs. A child that has ended is
    // reaped here.
    return waitpid(Pid, &Code, WNOHANG) == Pid;
}

// Starts Command; returns its process.
pid_t Start(std::vector<char*>& Command)
{
    const pid_t Pid = fork();
    if (Pid < 0) throw Failure("cannot start a process");
    if (Pid == 0) {
        // Returns only on failure, and needs the null that main puts at the end of Command. _exit
        // then leaves the child without running the parent's exit handlers or flushing its copied
        // buffers.
        execvp(Command[0], Command.data());
        std::perror("startup_probe: exec");
        _exit(127);
    }
    return Pid;
}

// Ends Pid if it still runs, asking first and then telling.
void Stop(pid_t Pid)
{
    int Code = 0;
    if (Exited(Pid, Code)) return;
    kill(Pid, SIGTERM);
    // 500 waits of 10 ms give the process about five seconds to close by itself before SIGKILL,
    // which it cannot ignore.
    for (int K = 0; K < 500; ++K) {
        if (Exited(Pid, Code)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(Pid, SIGKILL);
    waitpid(Pid, &Code, 0);
}

struct Sample {
    double Figure;  // milliseconds, or instructions with --count
    double PeakKiB; // timed runs only
};

// One run at a time: start a command, wait for the probe pixel to change, take the figure, end the
// process. The display is borrowed from main, which closes it.
struct Probe {
    Display* X;
    int Px, Py;
    bool Count;
    std::string Dumps; // a folder for callgrind's files

    Sample RunOnce(std::vector<char*>& Command)
    {
        // Taken before the start, since a change from this colour is the sign of painting; a
        // window that paints the point in the same colour goes unnoticed.
        const unsigned long Background = PixelAt(X, Px, Py);
        // The clock starts before the fork, so loading the program is part of its time.
        const auto Start = Clock::now();
        const pid_t Pid = ::Start(Command);
        try {
            Sample S = Measure(Pid, Background, Start, Command[0]);
            Stop(Pid);
            // The window must go before the next run.
            for (int K = 0; K < 500 && PixelAt(X, Px, Py) != Background; ++K)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Otherwise the next run would take the leftover window's colour for its background.
            if (PixelAt(X, Px, Py) != Background) throw Failure("the window stayed after its process ended");
            return S;
        } catch (...) {
            Stop(Pid);
            throw;
        }
    }

    Sample Measure(pid_t Pid, unsigned long Background, Clock::time_point Start, const std::string& Name)
    {
        const auto Limit = std::chrono::seconds(Count ? 300 : 60);
        int Code = 0;
        double Elapsed = -1;
        while (Clock::now() - Start < Limit) {
            // The pixel is polled about every 200 µs plus the trip to the server, which bounds how
            // finely the time is known.
            if (PixelAt(X, Px, Py) != Background) {
                Elapsed = std::chrono::duration<double, std::milli>(Clock::now() - Start).count();
                break;
            }
            if (Exited(Pid, Code)) throw Failure(Name + " ended before it painted");
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (Elapsed < 0) throw Failure(Name + " never painted at the probe point");
        // Another window could have changed the pixel. The id from fork still fits, because exec
        // keeps it.
        if (OwnerAt(X, Px, Py) != Pid) throw Failure("the window at the probe point is not " + Name + "'s");
        if (Count) {
            const std::string Pid_ = std::to_string(Pid);
            if (std::system(("callgrind_control --dump " + Pid_ + " >/dev/null 2>&1").c_str()) != 0)
                throw Failure("callgrind_control could not dump " + Name);
            // The first dump that is asked for gets the suffix .1, and its "summary:" line holds
            // the total.
            const double Instructions = NumberAfter(Dumps + "/cg." + Pid_ + ".1", "summary:");
            if (Instructions <= 0) throw Failure("no count in the callgrind dump of " + Name);
            if (Exited(Pid, Code)) throw Failure(Name + " ended while it was counted");
            return {Instructions, 0};
        }
        // Lets the window finish starting, so that the peak covers more than the first pixel.
        // Elapsed is already fixed and does not grow.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const double Peak = NumberAfter("/proc/" + std::to_string(Pid) + "/status", "VmHWM:");
        // Asked before Peak is judged: an ended process has no VmHWM line, and the message should
        // name that cause.
        if (Exited(Pid, Code)) throw Failure(Name + " ended before its memory was read");
        if (Peak <= 0) throw Failure("cannot read the peak memory of " + Name);
        return {Elapsed, Peak};
    }
};

} // namespace

int main(int argc, char* argv[])
{
    const bool Count = argc > 1 && std::string(argv[1]) == "--count";
    // The index of RUNS: NAME stands just before it, X and Y after it, and the first "--" is
    // looked for from First + 3.
    const int First = Count ? 3 : 2;
    std::vector<char*> Commands[2];
    int Which = -1;
    for (int K = First + 3; K < argc; ++K) {
        // Only the first two "--" separate; a later one goes to the floor as an argument of its
        // own.
        if (std::string(argv[K]) == "--" && Which < 1) {
            ++Which;
            continue;
        }
        if (Which >= 0) Commands[Which].push_back(argv[K]);
    }
    const int Runs = argc > First + 2 ? std::atoi(argv[First]) : 0;
    // The shortest line without --count has two one-word commands: "startup_probe NAME 5 X Y -- A
    // -- B" makes argc 9, which is First + 7.
    if (argc < First + 7 || Which != 1 || Commands[0].empty() || Commands[1].empty() || Runs <= 0) {
        std::fprintf(stderr, "usage: startup_probe [--count] NAME RUNS X Y -- PROGRAM [ARGS...] -- FLOOR [ARGS...]\n");
        return 2;
    }
    const std::string Name = argv[First - 1];
    // PrintFigure writes the name into JSON unescaped, so quotes and backslashes must not get in.
    if (Name.empty() || Name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_/") != std::string::npos) {
        std::fprintf(stderr, "startup_probe: NAME is made of a-z, 0-9, _ and /, not '%s'\n", Name.c_str());
        return 2;
    }
    Display* X = XOpenDisplay(nullptr);
    if (X == nullptr) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 1;
    }
    Probe P{X, std::atoi(argv[First + 1]), std::atoi(argv[First + 2]), Count, {}};
    char Folder[] = "/tmp/startup-probe.XXXXXX";
    if (Count) {
        if (mkdtemp(Folder) == nullptr) {
            std::fprintf(stderr, "startup_probe: cannot make a folder for callgrind's files\n");
            return 1;
        }
        P.Dumps = Folder;
        // Valgrind puts the process id in place of %p, which gives the name that Measure opens.
        const std::string Out = "--callgrind-out-file=" + P.Dumps + "/cg.%p";
        // The commands keep pointers into these strings, so they must outlive this block and stay
        // unchanged once inserted.
        static std::vector<std::string> Words;
        Words = {"valgrind", "-q", "--tool=callgrind", Out, "--dump-instr=no", "--collect-jumps=no"};
        // Inserted at the front from last to first, the words end up in their written order, ahead
        // of the program.
        for (auto& C : Commands)
            for (std::size_t K = Words.size(); K-- > 0;)
                C.insert(C.begin(), const_cast<char*>(Words[K].c_str()));
    }
    std::vector<double> Figures[2], Peaks[2];
    // The closing null for execvp, added after the valgrind words are in place.
    for (auto& C : Commands)
        C.push_back(nullptr);
    int Code = 0;
    try {
        // Program and floor alternate, so that a drift of the machine touches both and sample K of
        // one pairs with sample K of the other.
        for (int Run = 0; Run < Runs; ++Run)
            for (int K = 0; K < 2; ++K) {
                const Sample S = P.RunOnce(Commands[K]);
                Figures[K].push_back(S.Figure);
                Peaks[K].push_back(S.PeakKiB);
            }
    } catch (const Failure& F) {
        std::fprintf(stderr, "startup_probe: %s\n", F.what());
        // Kept instead of returned, so that the folder and the display are released first; no
        // figure is printed then, not even from the runs that succeeded.
        Code = 1;
    }
    if (Count) std::filesystem::remove_all(P.Dumps);
    XCloseDisplay(X);
    if (Code != 0) return Code;

    if (Count) {
        Bench::PrintFigure(Name + "/instructions", "instructions", Figures[0], Figures[1]);
    } else {
        Bench::PrintFigure(Name + "/time", "ms", Figures[0], Figures[1]);
        Bench::PrintFigure(Name + "/memory", "KiB", Peaks[0], Peaks[1]);
    }
    return 0;
}
