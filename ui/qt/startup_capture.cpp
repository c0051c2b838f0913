#include "ui/qt/startup_capture.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace Ui {

namespace {

struct TKeptMessage {
    QtMsgType Type;
    std::string Category, File, Function;
    int Line;
    QString Text;
};

// The capture is process-wide, as standard error and Qt's handler are; Qt
// may call its handler from any thread.
std::mutex Lock;
std::vector<TKeptMessage> Kept;
QtMessageHandler Previous = nullptr;
// The real standard error; the file that stands in for it; and a copy of
// each held message as text, for a signal handler, which may only write.
int RealStderr = -1, Stand = -1, Copies = -1;

constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM};
struct sigaction Before[std::size(Signals)];

void Copy(int From, int To)
{
    char Buffer[4096];
    for (off_t At = 0;;) {
        const ssize_t N = pread(From, Buffer, sizeof Buffer, At);
        if (N <= 0) return;
        for (ssize_t Done = 0; Done < N;) {
            const ssize_t W = write(To, Buffer + Done, static_cast<size_t>(N - Done));
            if (W <= 0) return;
            Done += W;
        }
        At += N;
    }
}

// Gives standard error back; what waited in the file goes to it first.
void Restore()
{
    if (RealStderr < 0) return;
    std::fflush(stderr);
    dup2(RealStderr, STDERR_FILENO);
    Copy(Stand, STDERR_FILENO);
    close(RealStderr);
    RealStderr = -1;
}

void Interrupted(int Signal)
{
    // Only calls that are safe in a signal handler.
    if (RealStderr >= 0) {
        dup2(RealStderr, STDERR_FILENO);
        Copy(Stand, STDERR_FILENO);
        Copy(Copies, STDERR_FILENO);
    }
    std::signal(Signal, SIG_DFL);
    std::raise(Signal);
}

std::vector<TQtMessage> Messages()
{
    std::vector<TQtMessage> Out;
    const std::lock_guard Guard(Lock);
    for (const TKeptMessage& K : Kept)
        Out.push_back(
            {K.Category, K.Type == QtFatalMsg, K.Type == QtInfoMsg, K.Type == QtWarningMsg, K.Text.toStdString()});
    return Out;
}

void Hold(QtMsgType Type, const QMessageLogContext& Where, const QString& Message)
{
    {
        const std::lock_guard Guard(Lock);
        Kept.push_back({Type, Where.category != nullptr ? Where.category : "", Where.file != nullptr ? Where.file : "",
                        Where.function != nullptr ? Where.function : "", Where.line, Message});
        const QByteArray Text = (Kept.back().Category.empty() || Kept.back().Category == "default"
                                     ? QByteArray()
                                     : QByteArray::fromStdString(Kept.back().Category + ": ")) +
                                Message.toLocal8Bit() + '\n';
        if (Copies >= 0 && write(Copies, Text.constData(), static_cast<size_t>(Text.size())) < 0) {
            // Only a signal reads this copy; losing it loses nothing else.
        }
    }
    if (Type == QtFatalMsg) FailToStart(StartUpFailure(Messages(), ProbeDisplays()));
}

int TemporaryFile()
{
    std::FILE* File = std::tmpfile();
    if (File == nullptr) return -1;
    const int Fd = dup(fileno(File));
    std::fclose(File);
    return Fd;
}

} // namespace

void FailToStart(const std::string& Why)
{
    {
        const std::lock_guard Guard(Lock);
        if (RealStderr >= 0) {
            std::fflush(stderr);
            dup2(RealStderr, STDERR_FILENO);
        }
    }
    std::fprintf(stderr, "frustum: cannot show a window: %s\n", Why.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

TStartUpCapture::TStartUpCapture()
{
    std::fflush(stderr);
    Stand = TemporaryFile();
    Copies = TemporaryFile();
    RealStderr = Stand >= 0 ? fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0) : -1;
    if (RealStderr >= 0) dup2(Stand, STDERR_FILENO);
    struct sigaction Action {};
    Action.sa_handler = Interrupted;
    sigemptyset(&Action.sa_mask);
    for (std::size_t K = 0; K < std::size(Signals); ++K) {
        sigaction(Signals[K], nullptr, &Before[K]);
        // A signal the program was started to ignore stays ignored.
        if (Before[K].sa_handler != SIG_IGN) sigaction(Signals[K], &Action, nullptr);
    }
    Previous = qInstallMessageHandler(Hold);
}

void TStartUpCapture::PassOn()
{
    qInstallMessageHandler(Previous);
    for (std::size_t K = 0; K < std::size(Signals); ++K)
        sigaction(Signals[K], &Before[K], nullptr);
    std::vector<TKeptMessage> ToPassOn;
    {
        const std::lock_guard Guard(Lock);
        Restore();
        ToPassOn.swap(Kept);
    }
    // The platform started after all: what was said on the way goes on as it
    // would have gone.
    for (const TKeptMessage& M : ToPassOn)
        Previous(M.Type, QMessageLogContext(M.File.c_str(), M.Line, M.Function.c_str(), M.Category.c_str()), M.Text);
    for (int* Fd : {&Stand, &Copies})
        if (*Fd >= 0) {
            close(*Fd);
            *Fd = -1;
        }
}

TStartUpCapture::~TStartUpCapture()
{
    if (Stand >= 0 || Copies >= 0) PassOn();
}

} // namespace Ui
