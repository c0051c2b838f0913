#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QResizeEvent>

#include "ui/qt/ports.h"

namespace Ui {

void FormWidget::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    // Qt hands over logical sizes already: at a fractional scale, the native
    // window's device size divided by the ratio and rounded to the nearest.
    FInput.Report(TClientResized{{Event->size().width(), Event->size().height()}});
}

void FormWidget::changeEvent(QEvent* Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::PaletteChange) FInput.Report(TColoursChanged{});
}

void FormWidget::keyPressEvent(QKeyEvent* Event)
{
    // A focused button takes Return and Enter itself; what comes here, no
    // button had the focus for.
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        FInput.Report(TReturnPressed{});
        return;
    }
    QWidget::keyPressEvent(Event);
}

void FormWidget::closeEvent(QCloseEvent* Event)
{
    // The layer answers the request; the window goes only with its port.
    Event->ignore();
    FInput.Report(TCloseRequested{});
}

TScale QtFormPort::Scale() const
{
    return TScale(FWindow->devicePixelRatioF());
}

TColor QtFormPort::Background() const
{
    const QColor Face = FWindow->palette().color(QPalette::Window);
    return static_cast<TColor>(Face.red() | (Face.green() << 8) | (Face.blue() << 16));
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

void QtFormPort::Hide()
{
    FWindow->hide();
}

} // namespace Ui
