// Forms and the application object that creates them and runs the event loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/types.h"

namespace Ui {

class TApplication;

class TForm : public TObject {
  public:
    explicit TForm(TApplication& Owner);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // Screen position of the window's outer top-left corner.
    void SetPosition(int Left, int Top);
    void SetClientSize(int Width, int Height);
    void SetCaption(const std::string& Caption);

    int ClientWidth() const { return FClient.Width; }
    int ClientHeight() const { return FClient.Height; }
    // The application object that owns this form.
    TApplication& Owner() const { return FOwner; }

    TNotifyEvent OnCreate;

    void Show();

    struct Impl;
    Impl& Native() { return *FImpl; }

    // Used by the layer: a new control joins its form; the backend reports a
    // new client size; the application runs OnCreate once.
    void InsertControl(TControl* Control);
    void ClientResized(TSize Client);
    void ScaleChanged();
    void DoCreate();

  private:
    void FocusFirstControl();

    TApplication& FOwner;
    std::unique_ptr<Impl> FImpl;
    TSize FClient;
    // After FImpl, so that the controls go before the window that holds them.
    std::vector<std::unique_ptr<TControl>> FControls;
};

class TApplication {
  public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Readies the platform for forms; the application's icon is the one named
    // MAINICON among the program's resources. Arguments that the toolkit
    // knows are its own; any other is ignored. Where there is no screen to
    // show windows on, it says so in one line and ends the program with
    // status 1.
    void Initialize(int& Argc, char** Argv);

    // Creates a form of class T owned by this application; Reference holds it
    // from before OnCreate runs. The first form created is the main form.
    template <class T> void CreateForm(T*& Reference)
    {
        Reference = nullptr;
        auto Form = std::make_unique<T>(*this);
        Reference = Form.get();
        AddForm(std::move(Form));
    }

    // Shows the main form and delivers events until it closes; gives the
    // program's exit status.
    int Run();

    struct Impl;
    Impl& Native() { return *FImpl; }

  private:
    void AddForm(std::unique_ptr<TForm> Form);

    std::unique_ptr<Impl> FImpl;
    std::vector<std::unique_ptr<TForm>> FForms;
};

// Tells the user, the platform's way, of a failure the program cannot go on
// after; gives the exit status for it.
int ReportFatal(const char* What);

} // namespace Ui
