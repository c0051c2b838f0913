// What the Win32 backend keeps behind each class of the layer.
#pragma once

#include <windows.h>

#include "ui/canvas.h"
#include "ui/controls.h"
#include "ui/forms.h"

namespace Ui {

inline constexpr wchar_t FormClassName[] = L"FrustumForm";
inline constexpr wchar_t PaintBoxClassName[] = L"FrustumPaintBox";

// The form's background, which shows wherever nothing has been drawn.
inline HBRUSH FormBackground()
{
    return GetSysColorBrush(COLOR_BTNFACE);
}

struct TForm::Impl {
    TForm* Form = nullptr;
    HWND Handle = nullptr;
    // The control that had the keyboard focus when the window was last left.
    HWND Focused = nullptr;
    bool IsMain = false;
    LRESULT HandleMessage(UINT Message, WPARAM W, LPARAM L);
};

struct TButton::Impl {
    HWND Handle = nullptr;
};

// The paint box's window: it shows the kept picture, a memory bitmap no
// larger than the box, and the form's background where that does not reach.
struct PaintBoxWindow {
    HWND Handle = nullptr;
    HDC Memory = nullptr;
    HBITMAP Picture = nullptr;
    HGDIOBJ Original = nullptr;
    SIZE PictureSize{0, 0};

    ~PaintBoxWindow();
    // The memory DC, its bitmap grown to cover the whole box first; grown
    // parts take the form's background.
    HDC Canvas();
    // The box now has this size: the picture is cut to it, never grown.
    void Resized(int Width, int Height);
    LRESULT HandleMessage(UINT Message, WPARAM W, LPARAM L);

  private:
    void Replace(int Width, int Height, bool FillGrown);
};

class PaintBoxCanvas : public TCanvas {
  public:
    explicit PaintBoxCanvas(PaintBoxWindow& Box) : FBox(Box) {}

  protected:
    void FillPixels(const TRect& Rect, TColor Color) override;
    void DrawLinePixels(TPoint From, TPoint To, TColor Color, int Width) override;

  private:
    PaintBoxWindow& FBox;
};

struct TPaintBox::Impl {
    PaintBoxWindow Box;
    PaintBoxCanvas Canvas{Box};
};

struct TApplication::Impl {
    HINSTANCE Instance = nullptr;
    HFONT Font = nullptr;
};

// The running application's instance and the font of its controls.
HINSTANCE ProgramInstance();
HFONT ControlFont();

} // namespace Ui
