#include "ui/qt/native.h"

namespace Ui {

QtButtonPort::QtButtonPort(TButton& Button, QtFormPort& Form) : QtControlPort(new QPushButton(Form.Window()))
{
    // Stacked above the drawing, so that nothing drawn covers it.
    Native()->raise();
    // Return and Enter press the focused button, as Space does.
    Native()->setAutoDefault(true);
    QObject::connect(Native(), &QPushButton::clicked, Native(), [&Button] { Button.Click(); });
}

void QtButtonPort::SetCaption(const std::string& Caption)
{
    Native()->setText(QString::fromStdString(Caption));
}

void QtButtonPort::SetFocus()
{
    Native()->setFocus(Qt::OtherFocusReason);
}

} // namespace Ui
