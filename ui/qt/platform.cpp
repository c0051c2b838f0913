#include <cstdio>
#include <cstring>

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include "ui/failure.h"
#include "ui/forms.h"
#include "ui/qt/native.h"
#include "ui/qt/startup_capture.h"
#include "ui/qt/startup_failure.h"

namespace Ui {

namespace {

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

TApplication::TApplication() : TApplication(std::make_unique<QtPlatform>()) {}

QtPlatform::~QtPlatform() = default;

void QtPlatform::Initialize(int& Argc, char** Argv)
{
    const TStartUpPlan Plan = PlanStartUp(ProbeDisplays(), PlatformNamed(Argc, Argv));
    if (!Plan.Failure.empty()) FailToStart(Plan.Failure);
    // A display the pre-check found dead is not tried.
    if (!Plan.Platform.empty()) qputenv("QT_QPA_PLATFORM", Plan.Platform.c_str());
    {
        TStartUpCapture Capture;
        FApp = std::make_unique<QApplication>(Argc, Argv);
        Capture.PassOn();
    }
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
