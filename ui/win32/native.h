// What the Win32 backend keeps behind each class of the layer.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "ui/canvas.h"
#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/raster.h"

namespace Ui {

inline constexpr wchar_t FormClassName[] = L"FrustumForm";
inline constexpr wchar_t PaintBoxClassName[] = L"FrustumPaintBox";

// The form's background, which shows wherever nothing has been drawn.
inline HBRUSH FormBackground()
{
    return GetSysColorBrush(COLOR_BTNFACE);
}

// A function of user32 that older systems lack, or null there.
template <class F> F User32Function(const char* Name)
{
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), Name)));
}

// Fails with what the system says of its last error, after What.
[[noreturn]] void ThrowLastError(const char* What);

// The dots per inch of the screen the window is on, or of the system for no
// window; the program's own numbers are those of 96.
UINT WindowDpi(HWND Window);
inline TScale ScaleOf(UINT Dpi)
{
    return TScale(Dpi / 96.0);
}

struct TForm::Impl {
    // Buttons answer to control IDs from here on, in the order they were made.
    static constexpr int FirstButtonId = 100;

    TForm* Form = nullptr;
    HWND Handle = nullptr;
    // The control that had the keyboard focus when the window was last left.
    HWND Focused = nullptr;
    bool IsMain = false;
    UINT Dpi = 96;
    // The message font at the window's DPI, for its buttons.
    HFONT Font = nullptr;
    std::vector<TButton*> Buttons;

    ~Impl();
    TScale Scale() const { return ScaleOf(Dpi); }
    void MakeFont();
    void RestoreFocus();
    LRESULT HandleMessage(UINT Message, WPARAM W, LPARAM L);
};

// A control's bounds in the device pixels of its form's screen.
inline TDeviceRect DeviceBounds(const TForm::Impl& Form, const TRect& Bounds)
{
    return Form.Scale().Block(Bounds.Left, Bounds.Top, 1LL * Bounds.Left + Bounds.Width,
                              1LL * Bounds.Top + Bounds.Height);
}

struct TButton::Impl {
    HWND Handle = nullptr;
    int Id = 0;
};

class PaintBoxCanvas : public TCanvas {
  public:
    HWND Handle = nullptr;

  protected:
    void Invalidate(const TRect& Area) override;
};

// The paint box's window: replays its canvas's record in WM_PAINT.
struct PaintBoxWindow {
    HWND Handle = nullptr;
    PaintBoxCanvas* Canvas = nullptr;

    ~PaintBoxWindow();
    LRESULT HandleMessage(UINT Message, WPARAM W, LPARAM L);
};

struct TPaintBox::Impl {
    PaintBoxCanvas Canvas;
    PaintBoxWindow Box{nullptr, &Canvas};
};

struct TApplication::Impl {
    HINSTANCE Instance = nullptr;
};

// The running application's instance.
HINSTANCE ProgramInstance();

} // namespace Ui
