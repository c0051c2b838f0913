// What assistive technology sees of our widgets beyond Qt's defaults: the
// form is a frame, a paint box an image.
#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/qt/ports.h"

namespace Ui {

namespace {

QAccessibleInterface* Describe(const QString&, QObject* Object)
{
    if (auto* Form = dynamic_cast<FormWidget*>(Object)) return new QAccessibleWidget(Form, QAccessible::Window);
    if (auto* Box = dynamic_cast<PaintBoxWidget*>(Object)) return new QAccessibleWidget(Box, QAccessible::Graphic);
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    QAccessible::installFactory(Describe);
}

} // namespace Ui
