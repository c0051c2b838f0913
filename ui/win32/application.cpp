#include <stdexcept>

#include <windows.h>

#include <commctrl.h>

#include "ui/forms.h"
#include "ui/win32/native.h"
#include "ui/win32/window_base.h"

namespace Ui {

namespace {

TApplication::Impl* Running = nullptr;

void RegisterClasses(HINSTANCE Instance)
{
    WNDCLASSEXW Form{};
    Form.cbSize = sizeof Form;
    Form.lpfnWndProc = ForwardingWindowProc<TForm::Impl>;
    Form.hInstance = Instance;
    Form.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    Form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    Form.lpszClassName = FormClassName;
    Form.hIcon = static_cast<HICON>(LoadImageW(Instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                               GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    Form.hIconSm = static_cast<HICON>(LoadImageW(Instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                 GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    WNDCLASSEXW Box{};
    Box.cbSize = sizeof Box;
    Box.lpfnWndProc = ForwardingWindowProc<PaintBoxWindow>;
    Box.hInstance = Instance;
    Box.hCursor = Form.hCursor;
    Box.lpszClassName = PaintBoxClassName;
    if (!RegisterClassExW(&Form) || !RegisterClassExW(&Box))
        throw std::runtime_error("cannot register the window classes");
}

} // namespace

HINSTANCE ProgramInstance()
{
    return Running != nullptr ? Running->Instance : GetModuleHandleW(nullptr);
}

HFONT ControlFont()
{
    return Running != nullptr ? Running->Font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

TApplication::TApplication() : FImpl(std::make_unique<Impl>()) {}

TApplication::~TApplication()
{
    FForms.clear();
    if (FImpl->Font != nullptr) DeleteObject(FImpl->Font);
    if (Running == FImpl.get()) Running = nullptr;
}

void TApplication::Initialize(int&, char**)
{
    // Version 6 of the common controls, asked for by the manifest, draws the
    // themed button.
    INITCOMMONCONTROLSEX Controls{sizeof Controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&Controls);

    FImpl->Instance = GetModuleHandleW(nullptr);
    NONCLIENTMETRICSW Metrics{};
    Metrics.cbSize = sizeof Metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof Metrics, &Metrics, 0))
        FImpl->Font = CreateFontIndirectW(&Metrics.lfMessageFont);
    Running = FImpl.get();
    RegisterClasses(FImpl->Instance);
}

void TApplication::Run()
{
    if (FForms.empty()) throw std::logic_error("the application has no main form");
    FForms.front()->Native().IsMain = true;
    FForms.front()->Show();
    MSG Message;
    while (GetMessageW(&Message, nullptr, 0, 0) > 0) {
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
}

} // namespace Ui
