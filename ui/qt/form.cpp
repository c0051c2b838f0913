#include <QGuiApplication>
#include <QResizeEvent>

#include "ui/forms.h"
#include "ui/qt/native.h"

namespace Ui {

void FormWidget::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    FForm.ClientResized({Event->size().width(), Event->size().height()});
}

TForm::TForm(TApplication& Owner) : FOwner(Owner), FImpl(std::make_unique<Impl>())
{
    FImpl->Window = std::make_unique<FormWidget>(*this);
}

TForm::~TForm()
{
    FControls.clear();
}

void TForm::SetPosition(int Left, int Top)
{
    // Wayland leaves the placing of windows to the compositor.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
    FImpl->Window->move(Left, Top);
}

void TForm::SetClientSize(int Width, int Height)
{
    // The controls follow at once; Qt's own report of the size then agrees.
    ClientResized({Width, Height});
    FImpl->Window->resize(Width, Height);
}

void TForm::SetCaption(const std::string& Caption)
{
    FImpl->Window->setWindowTitle(QString::fromStdString(Caption));
}

void TForm::Show()
{
    FImpl->Window->show();
    FocusFirstControl();
}

} // namespace Ui
