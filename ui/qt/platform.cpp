#include <cstdio>
#include <cstring>
#include <string>

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include "ui/failure.h"
#include "ui/forms.h"
#include "ui/qt/native.h"
#include "ui/qt/startup_failure.h"
#include "ui/qt/startup_messages.h"

namespace Ui {

namespace {

// The platform named for Qt, by the environment or on the command line.
std::string PlatformNamed(int Argc, char** Argv)
{
    std::string Named = qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
    for (int K = 1; K + 1 < Argc; ++K)
        if (std::strcmp(Argv[K], "-platform") == 0 || std::strcmp(Argv[K], "--platform") == 0) Named = Argv[K + 1];
    return Named;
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

TApplication::TApplication() : TApplication(std::make_unique<QtPlatform>()) {}

QtPlatform::~QtPlatform() = default;

void QtPlatform::Initialize(int& Argc, char** Argv)
{
    const TStartUpPlan Plan = PlanStartUp(ProbeDisplays(), PlatformNamed(Argc, Argv));
    if (!Plan.Failure.empty()) FailToStart(Plan.Failure);
    // A display the pre-check found dead is not tried.
    if (!Plan.Platform.empty()) qputenv("QT_QPA_PLATFORM", Plan.Platform.c_str());
    FApp = StartQt(Argc, Argv);
    InstallAccessibility();
    QApplication::setApplicationName(QStringLiteral("frustum"));
    // The application's id on Wayland, and the desktop entry it belongs to.
    QGuiApplication::setDesktopFileName(QStringLiteral("frustum"));
    QApplication::setWindowIcon(MainIcon());
}

std::unique_ptr<TFormPort> QtPlatform::NewForm(TForm& Form)
{
    return std::make_unique<QtFormPort>(Form);
}

std::unique_ptr<TButtonPort> QtPlatform::NewButton(TButton& Button, TFormPort& Form)
{
    return std::make_unique<QtButtonPort>(Button, static_cast<QtFormPort&>(Form));
}

std::unique_ptr<TPaintBoxPort> QtPlatform::NewPaintBox(TPaintBox& Box, TFormPort& Form)
{
    return std::make_unique<QtPaintBoxPort>(Box, static_cast<QtFormPort&>(Form));
}

int QtPlatform::RunLoop(TFormPort&)
{
    return QApplication::exec();
}

void QtPlatform::EndLoop(const std::exception_ptr&)
{
    QCoreApplication::exit(1);
}

void ShowFatal(const std::string& Text)
{
    std::fprintf(stderr, "%s\n", Text.c_str());
}

} // namespace Ui
