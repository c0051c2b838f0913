// The Qt backend's ports: each only translates between the layer and a Qt
// widget; what to do is the layer's.
#pragma once

#include <memory>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/port.h"
#include "ui/raster.h"

namespace Ui {

// The form's window; reports its client size, a change of the system's
// colours, a Return that no button took and the user's wish to close it.
class FormWidget : public QWidget {
  public:
    explicit FormWidget(TFormInput Input) : FInput(Input) {}

  protected:
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

  private:
    TFormInput FInput;
};

class QtFormPort : public TFormPort {
  public:
    explicit QtFormPort(TFormInput Input) : FWindow(std::make_unique<FormWidget>(Input)) {}
    void SetPosition(int Left, int Top) override;
    void SetClientSize(TSize Client) override;
    void SetCaption(const std::string& Caption) override;
    void Show(bool Main) override;
    void Hide() override;
    TScale Scale() const override;
    TColor Background() const override;
    // A top-level widget has no parent to own it: the port does.
    QWidget* Window() const { return FWindow.get(); }

  private:
    std::unique_ptr<FormWidget> FWindow;
};

// A control's widget belongs to its parent, the form's window, as Qt
// intends; the port gives it back early when the control goes first.
template <class Base, class Widget> class QtControlPort : public Base {
  public:
    ~QtControlPort() override { delete FWidget.data(); }
    void Place(const TRect& Bounds) override
    {
        FWidget->setGeometry(Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height);
    }
    void Raise() override { FWidget->raise(); }
    void Describe(const std::string& Name, const std::string& Description) override
    {
        FWidget->setAccessibleName(QString::fromStdString(Name));
        FWidget->setAccessibleDescription(QString::fromStdString(Description));
    }
    Widget* Native() const { return FWidget.data(); }

  protected:
    explicit QtControlPort(Widget* Made) : FWidget(Made) {}

  private:
    QPointer<Widget> FWidget;
};

class QtButtonPort : public QtControlPort<TButtonPort, QPushButton> {
  public:
    QtButtonPort(TButtonInput Input, QtFormPort& Form);
    void SetCaption(const std::string& Caption) override;
    void SetFocus() override;
    void SetDefault(bool Default) override;
    TButtonInput Input() const { return FInput; }

  private:
    TButtonInput FInput;
};

// The paint box's widget: every repaint writes all its pixels, through the
// layer, straight into what the window shows, in device pixels.
class PaintBoxWidget : public QWidget {
  public:
    PaintBoxWidget(QWidget* Parent, TPaintBoxInput Input);

  protected:
    // Qt itself repaints the whole widget when the window moves to a screen
    // of another scale, and the paint is then at the new scale.
    void paintEvent(QPaintEvent* Event) override;

  private:
    TPaintBoxInput FInput;
};

class QtPaintBoxPort : public QtControlPort<TPaintBoxPort, PaintBoxWidget> {
  public:
    QtPaintBoxPort(TPaintBoxInput Input, QtFormPort& Form);
    void Repaint(const TRect& Area, const TScale& Scale) override;
};

class QtPlatform : public TPlatformOf<QtFormPort, QtButtonPort, QtPaintBoxPort> {
  public:
    ~QtPlatform() override;
    void Initialize(int& Argc, char** Argv) override;
    int RunLoop(TFormPort& Main) override;
    void EndLoop(const std::exception_ptr& Failure) override;

  private:
    std::unique_ptr<QApplication> FApp;
};

// Tells assistive technology what our own widgets are.
void InstallAccessibility();

// The widgets behind the layer's objects, and a button's input, for tests
// and benchmarks.
inline QWidget* WindowOf(TForm& Form)
{
    return static_cast<QtFormPort&>(Form.Port()).Window();
}
inline QPushButton* WidgetOf(TButton& Button)
{
    return static_cast<QtButtonPort&>(Button.Port()).Native();
}
inline QWidget* WidgetOf(TPaintBox& Box)
{
    return static_cast<QtPaintBoxPort&>(Box.Port()).Native();
}
inline TButtonInput InputOf(TButton& Button)
{
    return static_cast<QtButtonPort&>(Button.Port()).Input();
}

} // namespace Ui
