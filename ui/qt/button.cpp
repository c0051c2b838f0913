#include "ui/qt/ports.h"

namespace Ui {

QtButtonPort::QtButtonPort(TButton& Button, QtFormPort& Form) : QtControlPort(new QPushButton(Form.Window()))
{
    // Return and Enter press the focused button, as Space does; which one is
    // the default the layer says.
    Native()->setAutoDefault(true);
    QObject::connect(Native(), &QPushButton::clicked, Native(), [&Button] { Button.Click(); });
}

void QtButtonPort::SetCaption(const std::string& Caption)
{
    Native()->setText(QString::fromStdString(Caption));
}

void QtButtonPort::SetDefault(bool Default)
{
    Native()->setDefault(Default);
}

void QtButtonPort::SetFocus()
{
    Native()->setFocus(Qt::OtherFocusReason);
}

} // namespace Ui
