#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <QDir>
#include <QIcon>

#include "ui/forms.h"
#include "ui/qt/native.h"

namespace Ui {

namespace {

// What Qt said while it was starting: kept back, so that a start without a
// screen ends with one line of ours instead of Qt's several and an abort.
QString StartUpMessages;

void HoldStartUpMessage(QtMsgType Type, const QMessageLogContext&, const QString& Message)
{
    if (Type != QtFatalMsg) {
        StartUpMessages += Message + QLatin1Char('\n');
        return;
    }
    const QByteArray Display = qgetenv("DISPLAY");
    std::string Line = "frustum: cannot show a window: ";
    if (StartUpMessages.contains(QLatin1String("could not connect to display")))
        Line += Display.isEmpty() ? "no display is set (DISPLAY is empty)"
                                  : "the display \"" + Display.toStdString() + "\" cannot be opened";
    else
        Line += Message.section(QLatin1Char('\n'), 0, 0).toStdString();
    Line += "; run it on a desktop, or without one under xvfb-run";
    std::fprintf(stderr, "%s\n", Line.c_str());
    std::fflush(stderr);
    // Nothing has been shown or drawn yet, so nothing is lost by leaving here.
    std::_Exit(1);
}

QIcon MainIcon()
{
    QIcon Icon;
    const QDir Images(QStringLiteral(":/MAINICON"));
    for (const QString& Name : Images.entryList(QDir::Files))
        Icon.addFile(Images.filePath(Name));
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
    const QtMessageHandler Previous = qInstallMessageHandler(HoldStartUpMessage);
    FImpl->App = std::make_unique<QApplication>(Argc, Argv);
    qInstallMessageHandler(Previous);
    // The platform started after all: what Qt said on the way is shown as
    // it would have been.
    if (!StartUpMessages.isEmpty()) std::fputs(qPrintable(StartUpMessages), stderr);
    StartUpMessages.clear();
    InstallAccessibility();
    QApplication::setApplicationName(QStringLiteral("frustum"));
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
