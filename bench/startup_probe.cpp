// Start-up time and peak memory of two programs, run in turns on an X server
// with a black root window: the time from exec to the first pixel of the new
// window painted at a probe point, and VmHWM of the process once it stands.
//
//   startup_probe RUNS X Y -- PROGRAM [ARGS...] -- FLOOR [ARGS...]
//
// Prints one line per run and then, for each program, the median, min and
// max, and the ratios of the medians (program over floor).
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;

unsigned long PixelAt(Display* X, int Px, int Py)
{
    XImage* Image = XGetImage(X, DefaultRootWindow(X), Px, Py, 1, 1, AllPlanes, ZPixmap);
    if (Image == nullptr) return 0;
    const unsigned long Pixel = XGetPixel(Image, 0, 0);
    XDestroyImage(Image);
    return Pixel;
}

long PeakKiB(pid_t Pid)
{
    std::ifstream Proc("/proc/" + std::to_string(Pid) + "/status");
    std::string Key;
    long Value = 0;
    while (Proc >> Key) {
        if (Key == "VmHWM:") {
            Proc >> Value;
            return Value;
        }
        Proc.ignore(1 << 20, '\n');
    }
    return -1;
}

struct Sample {
    double Milliseconds;
    long PeakKiB;
};

Sample RunOnce(Display* X, int Px, int Py, std::vector<char*>& Command)
{
    const unsigned long Background = PixelAt(X, Px, Py);
    const auto Start = Clock::now();
    const pid_t Pid = fork();
    if (Pid == 0) {
        execvp(Command[0], Command.data());
        std::perror("startup_probe: exec");
        _exit(127);
    }
    double Elapsed = -1;
    while (Clock::now() - Start < std::chrono::seconds(60)) {
        if (PixelAt(X, Px, Py) != Background) {
            Elapsed = std::chrono::duration<double, std::milli>(Clock::now() - Start).count();
            break;
        }
        if (waitpid(Pid, nullptr, WNOHANG) == Pid) break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long Peak = PeakKiB(Pid);
    kill(Pid, SIGTERM);
    waitpid(Pid, nullptr, 0);
    // Wait for the window to go before the next run.
    for (int K = 0; K < 500 && PixelAt(X, Px, Py) != Background; ++K)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return {Elapsed, Peak};
}

struct Summary {
    double Median, Min, Max;
};

Summary Summarise(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    const std::size_t N = Values.size();
    return {N % 2 ? Values[N / 2] : (Values[N / 2 - 1] + Values[N / 2]) / 2, Values.front(), Values.back()};
}

} // namespace

int main(int argc, char* argv[])
{
    std::vector<char*> Commands[2];
    int Which = -1;
    for (int K = 4; K < argc; ++K) {
        if (std::string(argv[K]) == "--" && Which < 1) {
            ++Which;
            continue;
        }
        if (Which >= 0) Commands[Which].push_back(argv[K]);
    }
    if (argc < 8 || Which != 1 || Commands[0].empty() || Commands[1].empty()) {
        std::fprintf(stderr, "usage: startup_probe RUNS X Y -- PROGRAM [ARGS...] -- FLOOR [ARGS...]\n");
        return 2;
    }
    const int Runs = std::atoi(argv[1]), Px = std::atoi(argv[2]), Py = std::atoi(argv[3]);
    Display* X = XOpenDisplay(nullptr);
    if (X == nullptr) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 1;
    }
    const char* Names[2] = {"program", "floor"};
    std::vector<double> Times[2], Peaks[2];
    for (auto& C : Commands)
        C.push_back(nullptr);
    for (int Run = 0; Run < Runs; ++Run)
        for (int P = 0; P < 2; ++P) {
            const Sample S = RunOnce(X, Px, Py, Commands[P]);
            if (S.Milliseconds < 0) {
                std::fprintf(stderr, "startup_probe: %s never painted at (%d, %d)\n", Commands[P][0], Px, Py);
                return 1;
            }
            std::printf("run %2d %-7s %8.1f ms %8ld KiB\n", Run + 1, Names[P], S.Milliseconds, S.PeakKiB);
            Times[P].push_back(S.Milliseconds);
            Peaks[P].push_back(static_cast<double>(S.PeakKiB));
        }
    Summary T[2], M[2];
    for (int P = 0; P < 2; ++P) {
        T[P] = Summarise(Times[P]);
        M[P] = Summarise(Peaks[P]);
        std::printf("%-7s start-up median %.1f ms (min %.1f, max %.1f); peak memory median %.0f KiB (min %.0f, "
                    "max %.0f)\n",
                    Names[P], T[P].Median, T[P].Min, T[P].Max, M[P].Median, M[P].Min, M[P].Max);
    }
    std::printf("ratio start-up %.2f, peak memory %.2f\n", T[0].Median / T[1].Median, M[0].Median / M[1].Median);
    XCloseDisplay(X);
    return 0;
}
