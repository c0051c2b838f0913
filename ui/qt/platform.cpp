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
#include "ui/qt/ports.h"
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

// The two functions of the layer that this backend defines.
std::unique_ptr<TPlatform> MakePlatform()
{
    return std::make_unique<QtPlatform>();
}

void ShowFatal(const std::string& Text)
{
    std::fprintf(stderr, "%s\n", Text.c_str());
}

QtPlatform::~QtPlatform() = default;

void QtPlatform::Initialize(int& Argc, char** Argv)
{
    const TStartUpPlan Plan = PlanStartUp(ProbeDisplays(), PlatformNamed(Argc, Argv));
    if (!Plan.Failure.empty()) throw CannotStart(Plan.Failure);
    // A display the pre-check found dead is not tried.
    if (!Plan.Platform.empty()) qputenv("QT_QPA_PLATFORM", Plan.Platform.c_str());
    FApp = StartQt(Argc, Argv);
    InstallAccessibility();
    QApplication::setApplicationName(QStringLiteral("frustum"));
    // The application's id on Wayland, and the desktop entry it belongs to.
    QGuiApplication::setDesktopFileName(QStringLiteral("frustum"));
    QApplication::setWindowIcon(MainIcon());
}

int QtPlatform::RunLoop(TFormPort&)
{
    return QApplication::exec();
}

void QtPlatform::EndLoop(const std::exception_ptr& Failure)
{
    QCoreApplication::exit(Failure ? 1 : 0);
}

} // namespace Ui
