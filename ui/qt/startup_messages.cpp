#include "ui/qt/startup_messages.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "ui/failure.h"
#include "ui/qt/startup_failure.h"

namespace Ui {

namespace {

struct TKeptMessage {
    QtMsgType Type;
    std::string Category, File, Function;
    int Line;
    QString Text;
};

// Qt's handler is process-wide, and Qt may call it from any thread.
std::mutex Lock;
std::vector<TKeptMessage> Kept;
QtMessageHandler Previous = nullptr;

void Hold(QtMsgType Type, const QMessageLogContext& Where, const QString& Message)
{
    const std::lock_guard Guard(Lock);
    Kept.push_back({Type, Where.category != nullptr ? Where.category : "", Where.file != nullptr ? Where.file : "",
                    Where.function != nullptr ? Where.function : "", Where.line, Message});
    if (Type != QtFatalMsg) return;
    std::vector<TQtMessage> Said;
    for (const TKeptMessage& K : Kept)
        Said.push_back(
            {K.Category, K.Type == QtFatalMsg, K.Type == QtInfoMsg, K.Type == QtWarningMsg, K.Text.toStdString()});
    // Qt aborts as soon as a handler returns from a fatal message, so the
    // failure cannot go on to the main block's report: the report is made
    // here, in the same words. An abort runs no destructor and flushes
    // nothing either: _Exit ends the program at the same point, only with
    // the report's status and no core dump. An exit would run the
    // destructors of statics under a half-made application.
    const int Status = ReportFatal(std::make_exception_ptr(CannotStart(StartUpFailure(Said, ProbeDisplays()))));
    std::fflush(stderr);
    std::_Exit(Status);
}

// Gives Qt's handler back, and what was held to it, as it would have gone.
void PassOn()
{
    std::vector<TKeptMessage> ToPassOn;
    {
        const std::lock_guard Guard(Lock);
        qInstallMessageHandler(Previous);
        ToPassOn.swap(Kept);
    }
    for (const TKeptMessage& M : ToPassOn)
        Previous(M.Type, QMessageLogContext(M.File.c_str(), M.Line, M.Function.c_str(), M.Category.c_str()), M.Text);
}

} // namespace

std::runtime_error CannotStart(const std::string& Why)
{
    return std::runtime_error("cannot show a window: " + Why);
}

std::unique_ptr<QApplication> StartQt(int& Argc, char** Argv)
{
    Previous = qInstallMessageHandler(Hold);
    const struct TGiveBack {
        ~TGiveBack() { PassOn(); }
    } GiveBack;
    return std::make_unique<QApplication>(Argc, Argv);
}

} // namespace Ui
