// The Win32 backend's ports: each only translates between the layer and a
// window of the system; what to do is the layer's.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include <windows.h>

#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/port.h"
#include "ui/raster.h"

namespace Ui {

inline constexpr wchar_t FormClassName[] = L"FrustumForm";
inline constexpr wchar_t PaintBoxClassName[] = L"FrustumPaintBox";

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

class Win32ButtonPort;

class Win32FormPort : public TFormPort {
  public:
    explicit Win32FormPort(TFormInput Input);
    ~Win32FormPort() override;
    Win32FormPort(const Win32FormPort&) = delete;
    Win32FormPort& operator=(const Win32FormPort&) = delete;

    void SetPosition(int Left, int Top) override;
    void SetClientSize(TSize Client) override;
    void SetCaption(const std::string& Caption) override;
    void Show(bool Main) override;
    void Hide() override;
    // The one scale of the form and all its controls: its window's DPI, as
    // the system last said it.
    TScale Scale() const override { return TScale(FDpi / 96.0); }
    TColor Background() const override;

    // A control's bounds in the device pixels of the form's screen.
    TDeviceRect DeviceBounds(const TRect& Bounds) const
    {
        return Scale().Block(Bounds);
    }
    HFONT Font() const { return FFont; }
    // Buttons answer to control IDs from here on, in the order they were made.
    int NextButtonId() { return FNextButtonId++; }
    void AddButton(Win32ButtonPort& Button) { FButtons.push_back(&Button); }
    void RemoveButton(Win32ButtonPort& Button);
    // The button Return presses where no other has the focus, or null.
    void SetDefault(Win32ButtonPort* Button) { FDefault = Button; }
    Win32ButtonPort* Default() const { return FDefault; }

    // Set at WM_NCCREATE; the window lives as long as the port.
    HWND Handle = nullptr;
    LRESULT HandleMessage(UINT Message, WPARAM W, LPARAM L);
    void Failed(std::exception_ptr Failure) { FInput.Report(TFailed{std::move(Failure)}); }

  private:
    void MakeFont();
    void RestoreFocus();

    TFormInput FInput;
    UINT FDpi = 96;
    // The message font at the window's DPI, for its buttons.
    HFONT FFont = nullptr;
    // The control that had the keyboard focus when the window was last left.
    HWND FFocused = nullptr;
    std::vector<Win32ButtonPort*> FButtons;
    Win32ButtonPort* FDefault = nullptr;
    int FNextButtonId = 100;
};

class Win32ButtonPort : public TButtonPort {
  public:
    Win32ButtonPort(TButtonInput Input, Win32FormPort& Form);
    ~Win32ButtonPort() override;
    Win32ButtonPort(const Win32ButtonPort&) = delete;
    Win32ButtonPort& operator=(const Win32ButtonPort&) = delete;

    void Place(const TRect& Bounds) override;
    void Raise() override;
    void Describe(const std::string& Name, const std::string& Description) override;
    void SetCaption(const std::string& Caption) override;
    void SetFocus() override;
    void SetDefault(bool Default) override;

    TButtonInput Input;
    // The window lives as long as the port.
    HWND Handle = nullptr;
    int Id = 0;

  private:
    Win32FormPort& FForm;
};

// The paint box's window: each WM_PAINT writes all its pixels, through the
// layer, into a DIB section that one BitBlt copies to the screen.
class Win32PaintBoxPort : public TPaintBoxPort {
  public:
    Win32PaintBoxPort(TPaintBoxInput Input, Win32FormPort& Form);
    ~Win32PaintBoxPort() override;
    Win32PaintBoxPort(const Win32PaintBoxPort&) = delete;
    Win32PaintBoxPort& operator=(const Win32PaintBoxPort&) = delete;

    void Place(const TRect& Bounds) override;
    void Raise() override;
    void Describe(const std::string& Name, const std::string& Description) override;
    void Repaint(const TRect& Area, const TScale& Scale) override;

    // Set at WM_NCCREATE; the window lives as long as the port.
    HWND Handle = nullptr;
    LRESULT HandleMessage(UINT Message, WPARAM W, LPARAM L);
    void Failed(std::exception_ptr Failure) { FInput.Report(TFailed{std::move(Failure)}); }

  private:
    TPaintBoxInput FInput;
    Win32FormPort& FForm;
    // Makes sure the DIB reaches Width x Height device pixels; false where
    // the system has no memory for it.
    bool KeepDib(int Width, int Height);
    void DropDib();
    // Kept between paints, as large as the box has been.
    HBITMAP FDib = nullptr;
    HDC FMemory = nullptr;
    HGDIOBJ FBefore = nullptr;
    std::uint32_t* FBits = nullptr;
    int FDibWidth = 0, FDibHeight = 0;
};

// A button's input, for tests and benchmarks.
inline TButtonInput InputOf(TButton& Button)
{
    return static_cast<Win32ButtonPort&>(Button.Port()).Input;
}

class Win32Platform : public TPlatformOf<Win32FormPort, Win32ButtonPort, Win32PaintBoxPort> {
  public:
    void Initialize(int& Argc, char** Argv) override;
    int RunLoop(TFormPort& Main) override;
    void EndLoop(const std::exception_ptr& Failure) override;
};

} // namespace Ui
