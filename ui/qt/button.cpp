#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/qt/native.h"

namespace Ui {

TButton::TButton(TForm& Owner) : TControl(Owner), FImpl(std::make_unique<Impl>())
{
    FImpl->Button = std::make_unique<QPushButton>(Owner.Native().Window.get());
    // A window of its own above the drawing: nothing drawn covers it.
    FImpl->Button->raise();
    // Return and Enter press the focused button, as Space does.
    FImpl->Button->setAutoDefault(true);
    QObject::connect(FImpl->Button.get(), &QPushButton::clicked, [this] { Click(); });
}

TButton::~TButton() = default;

void TButton::SetCaption(const std::string& Caption)
{
    FImpl->Button->setText(QString::fromStdString(Caption));
}

void TButton::SetFocus()
{
    FImpl->Button->setFocus(Qt::OtherFocusReason);
}

void TButton::Describe(const std::string& Name, const std::string& Description)
{
    DescribeWidget(*FImpl->Button, Name, Description);
}

void TButton::Place(const TRect& Bounds)
{
    FImpl->Button->setGeometry(Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height);
}

} // namespace Ui
