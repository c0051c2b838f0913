#include <QGuiApplication>
#include <QResizeEvent>

#include "ui/qt/native.h"

namespace Ui {

void FormWidget::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    FForm.ClientResized({Event->size().width(), Event->size().height()});
}

void QtFormPort::SetPosition(int Left, int Top)
{
    // Wayland leaves the placing of windows to the compositor.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
    FWindow->move(Left, Top);
}

void QtFormPort::SetClientSize(TSize Client)
{
    FWindow->resize(Client.Width, Client.Height);
}

void QtFormPort::SetCaption(const std::string& Caption)
{
    FWindow->setWindowTitle(QString::fromStdString(Caption));
}

void QtFormPort::Show(bool)
{
    FWindow->show();
}

} // namespace Ui
