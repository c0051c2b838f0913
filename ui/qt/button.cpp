#include "ui/qt/ports.h"

namespace Ui {

QtButtonPort::QtButtonPort(TButtonInput Input, QtFormPort& Form)
    : QtControlPort(new QPushButton(Form.Window())), FInput(Input)
{
    // Return and Enter press the focused button, as Space does; which one is
    // the default the layer says.
    Native()->setAutoDefault(true);
    QObject::connect(Native(), &QPushButton::clicked, Native(), [Input] { Input.Report(TPressed{}); });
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
