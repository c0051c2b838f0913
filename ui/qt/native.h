// What the Qt backend keeps behind each class of the layer.
#pragma once

#include <memory>

#include <QApplication>
#include <QImage>
#include <QPainter>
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

// The paint box's widget: shows the kept picture, nothing else.
class PaintBoxWidget : public QWidget {
  public:
    explicit PaintBoxWidget(QWidget* Parent);

    // A painter on the kept picture, in device pixels, grown to cover the
    // whole box first. Grown parts take the form's background colour, so
    // they look as the background does until something is drawn there.
    QPainter& Painter();
    // The kept picture itself, for drawing on it directly once Painter has
    // grown it; the painter's own drawing is already in it.
    QImage& Picture() { return FPicture; }
    const QImage& KeptPicture() const { return FPicture; }

  protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

  private:
    void Adopt(QImage Picture);

    QImage FPicture;
    // Open from the first drawing after a repaint until the next repaint, so
    // that a press opens it once rather than once per line.
    std::unique_ptr<QPainter> FPainter;
};

class PaintBoxCanvas : public TCanvas {
  public:
    explicit PaintBoxCanvas(PaintBoxWidget& Box) : FBox(Box) {}

  protected:
    void FillPixels(const TRect& Rect, TColor Color) override;
    void DrawLinePixels(TPoint From, TPoint To, TColor Color, int Width) override;

  private:
    PaintBoxWidget& FBox;
};

struct TPaintBox::Impl {
    std::unique_ptr<PaintBoxWidget> Box;
    std::unique_ptr<PaintBoxCanvas> Canvas;
};

struct TApplication::Impl {
    std::unique_ptr<QApplication> App;
};

} // namespace Ui
