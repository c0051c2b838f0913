// The main form: a drawing area above the "Rotate" button.
#pragma once

#include "ui/controls.h"
#include "ui/forms.h"

class TForm1 : public Ui::TForm {
  public:
    explicit TForm1(Ui::TApplication& Owner);

    Ui::TButton* Button1;
    Ui::TPaintBox* PaintBox1;

    void Button1Click(Ui::TObject* Sender);
    void FormCreate(Ui::TObject* Sender);
};

extern TForm1* Form1;
