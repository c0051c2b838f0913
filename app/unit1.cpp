/*
 * Lays out the form and hooks up its two handlers as lambdas. FormCreate sets the starting pose
 * without drawing; each click then turns the solid and redraws it, the pose being kept outside the
 * form between clicks.
 */
#include "app/unit1.h"

#include "app/canvas_surface.h"
#include "wireframe/drawing.h"
#include "wireframe/solid.h"

using namespace Ui;

TForm1* Form1 = nullptr;

// The layout of the main window, as designed.
TForm1::TForm1(TApplication& Owner) : TForm(Owner)
{
    SetPosition(290, 119);
    SetClientSize(360, 400);
    SetCaption("Form1");
    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };

    Button1 = Add<TButton>();
    // The box's 360 rows and these 40 fill the client height of 400.
    Button1->SetBounds(0, 360, 360, 40);
    Button1->SetAnchors({akTop, akLeft, akRight, akBottom});
    Button1->SetCaption("Rotate");
    Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
    Button1->SetTabOrder(0);

    PaintBox1 = Add<TPaintBox>();
    PaintBox1->SetBounds(0, 0, 360, 360);
    PaintBox1->SetAnchors({akTop, akLeft, akRight, akBottom});
    PaintBox1->SetAccessibleText("Wireframe frustum", "A square frustum drawn in perspective as black lines on white. "
                                                      "Each press of Rotate turns it by 12 degrees.");
}

void TForm1::FormCreate(TObject*)
{
    Wireframe::SetInitialPose();
}

void TForm1::Button1Click(TObject*)
{
    TCanvasSurface Surface(*PaintBox1);
    // Erasing after DrawSolid would wipe the new lines.
    Surface.EraseAll();
    // Turning comes before drawing, so the first press already shows the solid turned by one step.
    Wireframe::RotateSolid();
    Wireframe::DrawSolid(Surface);
}
