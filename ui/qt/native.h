// What the Qt backend keeps behind each class of the layer.
#pragma once

#include <memory>

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include "ui/controls.h"
#include "ui/forms.h"

namespace Ui {

// The form's window; reports its client size to the form.
class FormWidget : public QWidget {
  public:
    explicit FormWidget(TForm& Form) : FForm(Form) {}

  protected:
    void resizeEvent(QResizeEvent* Event) override;

  private:
    TForm& FForm;
};

struct TForm::Impl {
    std::unique_ptr<FormWidget> Window;
};

struct TButton::Impl {
    std::unique_ptr<QPushButton> Button;
};

class PaintBoxCanvas;

// The paint box's widget: replays its canvas's record on every repaint,
// straight into what the window shows, in device pixels.
class PaintBoxWidget : public QWidget {
  public:
    PaintBoxWidget(QWidget* Parent, PaintBoxCanvas& Canvas);

  protected:
    void paintEvent(QPaintEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

  private:
    PaintBoxCanvas& FCanvas;
    // Whether a change of screen is followed yet.
    bool FFollowsScreen = false;
};

class PaintBoxCanvas : public TCanvas {
  public:
    void Attach(PaintBoxWidget& Box) { FBox = &Box; }
    // The box has been painted, or has another size: what is drawn from
    // now on asks for its repaint again.
    void AskAgain() { FWholeBoxAsked = false; }
    // The box now has this extent.
    void BoxResized(TSize Extent);

  protected:
    void Invalidate(const TRect& Area) override;

  private:
    // Where the record covers the whole box, nothing beneath needs painting.
    void KeepOpacity();

    PaintBoxWidget* FBox = nullptr;
    // The whole box waits for its repaint already: a press's erase asks for
    // it, and its sixteen lines need not ask for their parts again.
    bool FWholeBoxAsked = false;
};

// Hands a control's accessible name and description to its widget.
inline void DescribeWidget(QWidget& Widget, const std::string& Name, const std::string& Description)
{
    Widget.setAccessibleName(QString::fromStdString(Name));
    Widget.setAccessibleDescription(QString::fromStdString(Description));
}

struct TPaintBox::Impl {
    PaintBoxCanvas Canvas;
    std::unique_ptr<PaintBoxWidget> Box;
};

// Tells assistive technology what our own widgets are.
void InstallAccessibility();

struct TApplication::Impl {
    std::unique_ptr<QApplication> App;
};

} // namespace Ui
