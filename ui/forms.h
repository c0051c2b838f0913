// Forms and the application object that creates them and runs the event loop.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/port.h"
#include "ui/raster.h"
#include "ui/types.h"

namespace Ui {

class TApplication;

class TForm : public TObject {
  public:
    explicit TForm(TApplication& Application);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // Makes a control of class T on this form; the form owns it from the
    // moment it is complete. A control whose making fails is never the form's.
    template <class T> T* Add()
    {
        auto Control = std::make_unique<T>(*this);
        T* Made = Control.get();
        AddControl(std::move(Control));
        return Made;
    }

    // Screen position of the window's outer top-left corner.
    void SetPosition(int Left, int Top);
    void SetClientSize(int Width, int Height);
    void SetCaption(const std::string& Caption);

    int ClientWidth() const { return FClient.Width; }
    int ClientHeight() const { return FClient.Height; }
    // The application object that owns this form.
    TApplication& Application() const { return FApplication; }

    TNotifyEvent OnCreate;

    void Show();

    TFormPort& Port() { return *FPort; }

  private:
    friend class TApplication;
    friend class TButton;
    friend class TPaintBox;

    // What the window reports, as the application's one rule for inputs
    // delivers it.
    void Take(const TClientResized& Input);
    void Take(const TDeviceClientResized& Input);
    void Take(const TLogicalClientResized& Input);
    void Take(const TScaleChanged& Input);
    void Take(const TColoursChanged& Input);
    // The first button in tab order takes the focus.
    void Take(const TFocusArrived& Input);
    // Where the platform took the focus (a press on the form, the button
    // hidden), the first button in tab order takes it back, once it can be
    // seen; where the user took it away, it is left there.
    void Take(const TFocusLeft& Input);
    // The default button is pressed.
    void Take(const TReturnPressed& Input);
    void Take(const TCloseRequested& Input);
    // Runs OnCreate once, as a handler.
    void DoCreate();
    // A button's tab order has changed.
    void TabOrderChanged();
    // The colour of the form's face, where its controls have drawn nothing.
    TColor Background() const { return FBackground; }
    // The platform its controls' native controls are made on.
    TPlatform& Platform() const;

    void AddControl(std::unique_ptr<TControl> Control);
    void Relayout(TSize Client);
    // The first button in tab order, or null.
    TButton* FirstButton() const;
    void RepaintBoxes();
    // Gives the focus back to the first button where it is owed and the
    // button can be seen.
    void ReturnFocus();

    TApplication& FApplication;
    // Made in the constructor's body, when the members below exist; the
    // destructor takes the controls first, so they go before the window
    // that holds them.
    std::unique_ptr<TFormPort> FPort;
    TSize FClient;
    TColor FBackground = 0;
    // The platform took the focus from the form's controls, and the first
    // button has not had it back yet.
    bool FFocusOwed = false;
    std::vector<std::unique_ptr<TControl>> FControls;
};

class TApplication {
  public:
    // On the platform of this build. Inline, so that only a program that
    // uses it needs a backend: the layer's own tests link without one.
    TApplication() : TApplication(MakePlatform()) {}
    explicit TApplication(std::unique_ptr<TPlatform> Platform);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Readies the platform for forms; the application's icon is the one named
    // MAINICON among the program's resources. Arguments that the toolkit
    // knows are its own; any other is ignored. Where there is no screen to
    // show windows on, it fails with one line that says why, and the main
    // block's failure report ends the program with status 1: where Qt itself
    // finds that no platform can start, at once, with the same report.
    void Initialize(int& Argc, char** Argv);

    // Creates a form of class T owned by this application; Reference holds it
    // from before OnCreate runs. The first form created is the main form. If
    // the form or its OnCreate fails, Reference is cleared, the form is gone
    // and the failure goes on to the caller.
    template <class T> void CreateForm(T*& Reference)
    {
        Reference = nullptr;
        auto Form = std::make_unique<T>(*this);
        Reference = Form.get();
        try {
            AddForm(std::move(Form));
        } catch (...) {
            Reference = nullptr;
            throw;
        }
    }

    // Shows the main form and delivers events until it is closed; gives the
    // program's exit status. A failure that escaped a handler or a paint
    // ended the loop: it goes on to the caller from here.
    int Run();

    // How many calls from a backend have arrived, in this process, after an
    // application object began to go: none should. For the tests, which see
    // no other trace of a dropped call; counted for the process, as the
    // calls come while the object goes.
    static int CallsInTeardown() { return FCallsInTeardown; }

  private:
    // Where a form's window is made, Show asks IsMain, OnCreate runs as a
    // handler, and a close request is answered.
    friend class TForm;
    // What a paint box draws inside a handler waits in the application's
    // list for the handler's end.
    friend class TPaintBox;
    // Every input from the platform arrives through Dispatch.
    template <class Target, class Inputs> friend class TInputOf;

    // A handler runs from construction to destruction; when the outermost
    // one returns, whatever it drew is asked to be repainted.
    class THandlerScope {
      public:
        explicit THandlerScope(TApplication& App) : FApp(App) { ++FApp.FHandlers; }
        ~THandlerScope()
        {
            if (--FApp.FHandlers == 0) {
                FApp.RepaintChanged();
                FApp.EndClosedLoop();
            }
        }
        THandlerScope(const THandlerScope&) = delete;
        THandlerScope& operator=(const THandlerScope&) = delete;

      private:
        TApplication& FApp;
    };

    TPlatform& Platform() { return *FPlatform; }

    // The one rule for a call from the platform: What, one of the inputs
    // of To. Once the teardown has begun it is counted and dropped. One
    // that runs the program's handlers is dropped after a failure, and runs
    // as a handler: what it draws is asked to be repainted once, when it
    // returns. A failure that escapes the layer's answer, or that the
    // platform reports, is kept and ends the loop.
    template <class Target, class Input> void Dispatch(Target& To, const Input& What) noexcept;
    // Keeps the first failure and ends the loop.
    void Fail(std::exception_ptr Failure) noexcept;
    // The user asks to close Form: the main form's close ends the loop,
    // another form is hidden. Asked while a handler runs, the loop ends
    // when the handler returns, so that it ends once: for the handler's
    // failure, if it fails.
    void CloseRequested(TForm& Form);
    void EndClosedLoop() noexcept;
    // A paint box has drawn inside a handler: it is asked for its repaint
    // when the handler returns. Outside a handler it asks at once.
    bool InHandler() const { return FHandlers > 0; }
    void RepaintLater(TPaintBox& Box);
    void Forget(TPaintBox& Box);

    void AddForm(std::unique_ptr<TForm> Form);
    void RepaintChanged() noexcept;
    bool IsMain(const TForm& Form) const { return !FForms.empty() && FForms.front().get() == &Form; }

    static inline int FCallsInTeardown = 0;
    std::unique_ptr<TPlatform> FPlatform;
    // After FPlatform, so that the forms go before the toolkit.
    std::vector<std::unique_ptr<TForm>> FForms;
    std::vector<TPaintBox*> FChangedBoxes;
    int FHandlers = 0;
    std::exception_ptr FFailure;
    // The main form's close waits for the running handler to return; the
    // loop has been asked to end, and is never asked again.
    bool FCloseAsked = false;
    bool FLoopEnded = false;
    // Set first thing in the destructor.
    bool FTearingDown = false;
};

} // namespace Ui
