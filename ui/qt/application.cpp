#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include "ui/forms.h"
#include "ui/qt/native.h"
#include "ui/qt/startup_failure.h"

namespace Ui {

namespace {

// What Qt said while its platform was starting, kept back with all it came
// with: a start without a screen ends with one line of ours instead of Qt's
// several and an abort; a start that works hands it all on as it was.
struct HeldMessage {
    QtMsgType Type;
    std::string Category, File, Function;
    int Line;
    QString Text;
};
std::vector<HeldMessage> Held;
// The real standard error while the platform starts; what is written to it
// meanwhile, by Qt or by the libraries below it, waits in a file.
int RealStderr = -1;

[[noreturn]] void Fail(const std::string& Why)
{
    std::fflush(stderr);
    if (RealStderr >= 0) dup2(RealStderr, STDERR_FILENO);
    std::fprintf(stderr, "frustum: cannot show a window: %s\n", Why.c_str());
    std::fflush(stderr);
    // Nothing has been shown or drawn yet, so nothing is lost by leaving here.
    std::_Exit(1);
}

TStartUpContext Context()
{
    TStartUpContext C;
    for (const HeldMessage& M : Held)
        C.Messages.push_back(M.Text.toStdString());
    C.Display = qEnvironmentVariable("DISPLAY").toStdString();
    C.WaylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
    return C;
}

void HoldStartUpMessage(QtMsgType Type, const QMessageLogContext& Where, const QString& Message)
{
    Held.push_back({Type, Where.category != nullptr ? Where.category : "", Where.file != nullptr ? Where.file : "",
                    Where.function != nullptr ? Where.function : "", Where.line, Message});
    if (Type == QtFatalMsg) Fail(StartUpFailure(Context()));
}

bool PlatformNamed(int Argc, char** Argv)
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return true;
    for (int K = 1; K < Argc; ++K)
        if (std::strcmp(Argv[K], "-platform") == 0 || std::strncmp(Argv[K], "-platform=", 10) == 0) return true;
    return false;
}

// The small sizes of the window icon are kept as raw premultiplied pixels,
// one resource a size named by it: nothing to decode, no image plugin to
// load. The large sizes come from the installed theme through the desktop
// entry.
QIcon MainIcon()
{
    QIcon Icon;
    const QDir Images(QStringLiteral(":/MAINICON"));
    for (const QString& Name : Images.entryList(QDir::Files)) {
        const QResource Raw(Images.filePath(Name));
        const int Size = Name.section(QLatin1Char('.'), 0, 0).toInt();
        if (Raw.compressionAlgorithm() != QResource::NoCompression || Size <= 0 ||
            Raw.size() != qint64{Size} * Size * 4)
            continue;
        const QImage Image(Raw.data(), Size, Size, Size * 4, QImage::Format_ARGB32_Premultiplied);
        Icon.addPixmap(QPixmap::fromImage(Image));
    }
    return Icon;
}

} // namespace

TApplication::TApplication() : FImpl(std::make_unique<Impl>()) {}

TApplication::~TApplication()
{
    FForms.clear();
    FImpl->App.reset();
}

void TApplication::Initialize(int& Argc, char** Argv)
{
    if (NoDisplayAtAll(Context(), PlatformNamed(Argc, Argv))) Fail(NoDisplayLine());

    std::fflush(stderr);
    std::FILE* Aside = std::tmpfile();
    RealStderr = Aside != nullptr ? dup(STDERR_FILENO) : -1;
    if (RealStderr >= 0) dup2(fileno(Aside), STDERR_FILENO);
    const QtMessageHandler Previous = qInstallMessageHandler(HoldStartUpMessage);
    FImpl->App = std::make_unique<QApplication>(Argc, Argv);
    qInstallMessageHandler(Previous);
    std::fflush(stderr);
    if (RealStderr >= 0) {
        dup2(RealStderr, STDERR_FILENO);
        close(RealStderr);
        RealStderr = -1;
    }
    // The platform started after all: what was said on the way goes on as
    // it would have gone.
    if (Aside != nullptr) {
        std::rewind(Aside);
        char Buffer[4096];
        for (std::size_t N; (N = std::fread(Buffer, 1, sizeof Buffer, Aside)) > 0;)
            std::fwrite(Buffer, 1, N, stderr);
        std::fclose(Aside);
    }
    for (const HeldMessage& M : Held)
        Previous(M.Type, QMessageLogContext(M.File.c_str(), M.Line, M.Function.c_str(), M.Category.c_str()), M.Text);
    Held.clear();

    InstallAccessibility();
    QApplication::setApplicationName(QStringLiteral("frustum"));
    // The application's id on Wayland, and the desktop entry it belongs to.
    QGuiApplication::setDesktopFileName(QStringLiteral("frustum"));
    QApplication::setWindowIcon(MainIcon());
}

int TApplication::Run()
{
    if (FForms.empty()) throw std::logic_error("the application has no main form");
    FForms.front()->Show();
    return QApplication::exec();
}

int ReportFatal(const char* What)
{
    std::fprintf(stderr, "frustum: %s\n", What);
    return 1;
}

} // namespace Ui
