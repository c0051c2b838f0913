// The layer under any sequence of what a platform can send, read from the
// fuzzer's bytes: forms of several layouts over the fake platform, a
// backend per paint box that keeps its pixels from paint to paint, and
// handlers that draw, throw, replace themselves, close the main form, open
// a second form or lose a control as it is made. After every input the
// layer's promises are checked; a broken one aborts with what broke.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "layer/fake_platform.h"
#include "layer/kept_pixels.h"
#include "ui/failure.h"
#include "ui/forms.h"

using namespace Ui;
using Testing::Backend;
using Testing::FakeOf;
using Testing::PortLog;
using Testing::TPort;

namespace {

// Every kind of input and handler the bytes can ask for, counted over the
// whole run when it is delivered, so that a run can say it reached them all.
#define FRUSTUM_FUZZ_KINDS(X)                                                                                          \
    X(Press)                                                                                                           \
    X(Return)                                                                                                          \
    X(FocusArrived)                                                                                                    \
    X(FocusLeftAway)                                                                                                   \
    X(FocusLeftPress)                                                                                                  \
    X(FocusLeftHidden)                                                                                                 \
    X(SizeLogical)                                                                                                     \
    X(SizeDevice)                                                                                                      \
    X(SizeFractional)                                                                                                  \
    X(SizeZero)                                                                                                        \
    X(SizeOne)                                                                                                         \
    X(SizeLarge)                                                                                                       \
    X(RatioWhole)                                                                                                      \
    X(RatioFractional)                                                                                                 \
    X(Colours)                                                                                                         \
    X(CloseMain)                                                                                                       \
    X(CloseOther)                                                                                                      \
    X(PaintWhole)                                                                                                      \
    X(PaintPart)                                                                                                       \
    X(PaintWithoutSurface)                                                                                             \
    X(InputDuringPaint)                                                                                                \
    X(FailedForm)                                                                                                      \
    X(FailedBox)                                                                                                       \
    X(HandlerDraws)                                                                                                    \
    X(HandlerThrows)                                                                                                   \
    X(HandlerReplacesItself)                                                                                           \
    X(HandlerClosesMain)                                                                                               \
    X(HandlerOpensForm)                                                                                                \
    X(HandlerFreesControl)                                                                                             \
    X(HandlerInput)                                                                                                    \
    X(ReportWhileGoing)

enum class TKind {
#define FRUSTUM_FUZZ_ENUM(Name) Name,
    FRUSTUM_FUZZ_KINDS(FRUSTUM_FUZZ_ENUM)
#undef FRUSTUM_FUZZ_ENUM
        Count
};
constexpr const char* KindNames[] = {
#define FRUSTUM_FUZZ_NAME(Name) #Name,
    FRUSTUM_FUZZ_KINDS(FRUSTUM_FUZZ_NAME)
#undef FRUSTUM_FUZZ_NAME
};
std::array<std::uint64_t, static_cast<std::size_t>(TKind::Count)> Reached{};

// Where FRUSTUM_FUZZ_TRACE is set, each kind is also told as it is reached,
// to read what an input does.
bool Trace = false;

void Reach(TKind Kind)
{
    ++Reached[static_cast<std::size_t>(Kind)];
    if (Trace) std::fprintf(stderr, "  %s\n", KindNames[static_cast<std::size_t>(Kind)]);
}

// Where FRUSTUM_FUZZ_KINDS names a file, each kind and how often it was
// reached are written there as the fuzzer ends, one "name count" a line.
void WriteReached()
{
    const char* Path = std::getenv("FRUSTUM_FUZZ_KINDS");
    if (Path == nullptr || *Path == '\0') return;
    if (FILE* Out = std::fopen(Path, "w")) {
        for (std::size_t K = 0; K < Reached.size(); ++K)
            std::fprintf(Out, "%s %llu\n", KindNames[K], static_cast<unsigned long long>(Reached[K]));
        std::fclose(Out);
    }
}

// A broken promise: the fuzzer keeps the input that broke it.
[[noreturn]] void Broken(const std::string& What)
{
    std::fprintf(stderr, "layer_fuzz: %s\n", What.c_str());
    std::abort();
}

// The fuzzer's bytes, read from the front; zeros once they run out.
class Bytes {
  public:
    Bytes(const std::uint8_t* Data, std::size_t Size) : FData(Data), FSize(Size) {}
    bool Done() const { return FAt >= FSize; }
    std::uint8_t Byte() { return FAt < FSize ? FData[FAt++] : 0; }
    int Below(int N) { return Byte() % N; }
    int Word() { return Byte() << 8 | Byte(); }
    TColor Colour() { return static_cast<TColor>(Byte()) << 16 | static_cast<TColor>(Word()); }

  private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FAt = 0;
};

// Anywhere in 32 bits.
int AnyInt(Bytes& In)
{
    const std::int64_t High = In.Word();
    return static_cast<int>((High << 16 | In.Word()) - 2147483648LL);
}

// A thrown failure of a handler, as the program's code may throw.
struct HandlerFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct World;

// A window with a screen and colours of its own.
class FuzzFormPort : public Testing::FakeFormPort {
  public:
    FuzzFormPort(PortLog& Log, TFormInput Input, World& In);
    ~FuzzFormPort() override;
    TScale Scale() const override { return TScale(Ratio); }
    TColor Background() const override { return Colour; }
    // The layer sizes the window; the window reports its size back.
    void SetClientSize(TSize Size) override
    {
        Client = Size;
        FakeFormPort::SetClientSize(Size);
    }
    TSize Client;
    double Ratio = 1.0;
    TColor Colour = 0x00F0F0F0;

  private:
    World& FWorld;
};

// A paint box's native control, with its own repaints and the pixels its
// backend keeps.
class FuzzBoxPort : public Testing::FakePaintBoxPort {
  public:
    FuzzBoxPort(PortLog& Log, TPaintBoxInput Input, FuzzFormPort& Form, World& In);
    ~FuzzBoxPort() override;
    void Repaint(const TRect& Area, const TScale& Scale) override;
    // The size the layer last placed the box at.
    TSize Extent() const { return {Placed.Width, Placed.Height}; }
    std::vector<TRect> Repaints;
    FuzzFormPort& Form;
    TPort Style;
    Backend Pixels;
    // A paint without pixels left the background where the picture was:
    // the box is not the picture until the layer asks for all of it again.
    bool Unpainted = false;

  private:
    World& FWorld;
};

class FuzzButtonPort : public Testing::FakeButtonPort {
  public:
    FuzzButtonPort(PortLog& Log, TButtonInput Input, World& In);
    ~FuzzButtonPort() override;

  private:
    World& FWorld;
};

// What one input has made and seen: every live port, and what the checks
// count.
struct World {
    PortLog Log;
    Bytes* In = nullptr;
    TApplication* App = nullptr;
    TForm* Main = nullptr;
    std::vector<FuzzFormPort*> Forms;
    std::vector<FuzzBoxPort*> Boxes;
    std::vector<FuzzButtonPort*> Buttons;
    // The loop's ends, and whether a failure came before the loop ended.
    int Ends = 0;
    bool FailureFirst = false;
    bool Failed = false;
    // The teardown has begun: what the ports report from then on, and what
    // of it reached the layer.
    bool Going = false;
    int ReportsWhileGoing = 0;
    int HandlersWhileGoing = 0;
    int AskedWhileGoing = 0;
    int Depth = 0;
    int Inputs = 0;
    std::uint64_t Draws = 0;
};

FuzzFormPort::FuzzFormPort(PortLog& Log, TFormInput Input, World& In) : FakeFormPort(Log, Input), FWorld(In)
{
    FWorld.Forms.push_back(this);
}

FuzzFormPort::~FuzzFormPort()
{
    std::erase(FWorld.Forms, this);
    if (FWorld.Going && FWorld.Log.ReportWhileGoing) ++FWorld.ReportsWhileGoing;
}

FuzzBoxPort::FuzzBoxPort(PortLog& Log, TPaintBoxInput Input, FuzzFormPort& Owner, World& In)
    : FakePaintBoxPort(Log, Input), Form(Owner), Style(static_cast<TPort>(In.In->Below(4))),
      Pixels(
          Style, this->Input, [this] { return Extent(); }, Owner.Ratio, Repaints),
      FWorld(In)
{
    FWorld.Boxes.push_back(this);
}

FuzzBoxPort::~FuzzBoxPort()
{
    std::erase(FWorld.Boxes, this);
    if (FWorld.Going && FWorld.Log.ReportWhileGoing) ++FWorld.ReportsWhileGoing;
}

void FuzzBoxPort::Repaint(const TRect& Area, const TScale&)
{
    if (FWorld.Going) ++FWorld.AskedWhileGoing;
    // After a paint without pixels the next repaint the box asks is of all
    // of it.
    if (Unpainted && !(Area == TRect{0, 0, Placed.Width, Placed.Height}))
        Broken("the first repaint after a paint without pixels is not of the whole box");
    Unpainted = false;
    Repaints.push_back(Area);
}

FuzzButtonPort::FuzzButtonPort(PortLog& Log, TButtonInput Input, World& In) : FakeButtonPort(Log, Input), FWorld(In)
{
    FWorld.Buttons.push_back(this);
}

FuzzButtonPort::~FuzzButtonPort()
{
    std::erase(FWorld.Buttons, this);
    if (FWorld.Going && FWorld.Log.ReportWhileGoing) ++FWorld.ReportsWhileGoing;
}

class FuzzPlatform : public Testing::FakePlatform {
  public:
    explicit FuzzPlatform(World& In) : FakePlatform(In.Log), FWorld(In) {}
    std::unique_ptr<TFormPort> NewForm(TFormInput Form) override
    {
        return std::make_unique<FuzzFormPort>(FWorld.Log, Form, FWorld);
    }
    std::unique_ptr<TButtonPort> NewButton(TButtonInput Button, TFormPort& Form) override
    {
        FakePlatform::NewButton(Button, Form);
        return std::make_unique<FuzzButtonPort>(FWorld.Log, Button, FWorld);
    }
    std::unique_ptr<TPaintBoxPort> NewPaintBox(TPaintBoxInput Box, TFormPort& Form) override
    {
        FakePlatform::NewPaintBox(Box, Form);
        return std::make_unique<FuzzBoxPort>(FWorld.Log, Box, static_cast<FuzzFormPort&>(Form), FWorld);
    }
    void EndLoop(const std::exception_ptr& Failure) override
    {
        FakePlatform::EndLoop(Failure);
        if (FWorld.Going) Broken("the loop was ended after the application began to go");
        if (++FWorld.Ends == 1) FWorld.FailureFirst = Failure != nullptr;
    }

  private:
    World& FWorld;
};

void Handle(World& W, TButton& Button, TPaintBox* Box);

// A form of one of several layouts: boxes and buttons in different numbers,
// places, anchors and tab orders.
class FuzzForm : public TForm {
  public:
    explicit FuzzForm(TApplication& Owner) : TForm(Owner)
    {
        World& W = *Current;
        const int Layout = W.In->Below(4);
        SetClientSize(40 + W.In->Below(200), 40 + W.In->Below(200));
        const int W0 = ClientWidth(), H0 = ClientHeight();
        const auto Anchors = [&W] {
            const int Bits = W.In->Below(16);
            std::vector<TAnchorKind> Kinds;
            for (const TAnchorKind Kind : {akLeft, akTop, akRight, akBottom})
                if (Bits & Kind) Kinds.push_back(Kind);
            if (Kinds.empty()) return TAnchors{};
            // The same kind twice is the kind once.
            Kinds.resize(4, Kinds.front());
            return TAnchors{Kinds[0], Kinds[1], Kinds[2], Kinds[3]};
        };
        const int Boxes = Layout == 2 ? 0 : Layout == 3 ? 2 : 1;
        const int Buttons = Layout == 1 ? 0 : Layout == 3 ? 2 : 1;
        for (int K = 0; K < Boxes; ++K) {
            TPaintBox* Box = Add<TPaintBox>();
            if (Layout == 0)
                Box->SetBounds(0, 0, W0, H0 - 40);
            else
                Box->SetBounds(W.In->Below(W0), W.In->Below(H0), W.In->Below(W0 + 20), W.In->Below(H0 + 20));
            Box->SetAnchors(Layout == 0 ? TAnchors{akLeft, akTop, akRight, akBottom} : Anchors());
            PaintBoxes.push_back(Box);
        }
        for (int K = 0; K < Buttons; ++K) {
            TButton* Button = Add<TButton>();
            if (Layout == 0)
                Button->SetBounds(0, H0 - 40, W0, 40);
            else
                Button->SetBounds(W.In->Below(W0), W.In->Below(H0), W.In->Below(W0), W.In->Below(60));
            Button->SetAnchors(Anchors());
            Button->SetTabOrder(W.In->Below(3));
            TPaintBox* Target = PaintBoxes.empty() ? nullptr : PaintBoxes[K % PaintBoxes.size()];
            Button->OnClick = [&W, Button, Target](TObject*) { Handle(W, *Button, Target); };
            PushButtons.push_back(Button);
        }
        // Now and then its OnCreate draws, and fails: the form goes with
        // its controls, one of them waiting for its repaint.
        if (W.In->Below(8) == 0)
            OnCreate = [this](TObject*) {
                Reach(TKind::HandlerFreesControl);
                if (!PaintBoxes.empty()) {
                    TCanvas& C = PaintBoxes.front()->Canvas();
                    C.MoveTo(0, 0);
                    C.LineTo(PaintBoxes.front()->Width(), PaintBoxes.front()->Height());
                }
                throw HandlerFailure("the form could not be created");
            };
    }
    std::vector<TPaintBox*> PaintBoxes;
    std::vector<TButton*> PushButtons;
    static inline World* Current = nullptr;
};

// The ports of the live forms and controls, one chosen by a byte.
template <class T> T* Pick(World& W, const std::vector<T*>& Of)
{
    const int K = W.In->Byte();
    return Of.empty() ? nullptr : Of[static_cast<std::size_t>(K) % Of.size()];
}

// A size from the bytes: zero, one, small, medium or, rarely, large, but
// never so large that the form's device pixels pass 2,500 across at Ratio.
int ASide(World& W, double Ratio, TKind& Kind)
{
    const int Limit = static_cast<int>(2500 / Ratio);
    switch (W.In->Below(8)) {
    case 0:
        Kind = TKind::SizeZero;
        return 0;
    case 1:
        Kind = TKind::SizeOne;
        return 1;
    case 2:
        Kind = TKind::SizeLarge;
        return std::min(Limit, 2000 - W.In->Below(256));
    case 3:
    case 4:
        return W.In->Below(400) % std::max(1, Limit);
    default:
        return W.In->Below(64);
    }
}

double ARatio(World& W, TKind& Kind)
{
    static const double Named[] = {0.25, 0.5, 1.0,  2.0,     3.0, 4.0,  1.0 / 3, 2.0 / 3, 0.75, 0.8,
                                   0.9,  1.1, 1.25, 4.0 / 3, 1.5, 1.75, 2.25,    2.5,     3.5,  120 / 96.0};
    double R;
    if (W.In->Below(4) != 0)
        R = Named[W.In->Below(static_cast<int>(std::size(Named)))];
    else
        R = 0.25 + W.In->Word() % 3751 / 1000.0;
    Kind = R == static_cast<int>(R) ? TKind::RatioWhole : TKind::RatioFractional;
    return R;
}

// The one place where the fuzz target calls into the layer's inputs: the
// platform's report of What, through its port.
enum class TCall {
    Resized,
    DeviceResized,
    LogicalResized,
    Scale,
    Colours,
    FocusArrived,
    FocusLeft,
    Return,
    Close,
    FormFailed,
    Pressed,
    Paint,
    BoxFailed
};
struct TCallArgs {
    TSize Client;
    double Width = 0, Height = 0;
    TScale Scale{1.0};
    TFocusLoss Why = TFocusLoss::Away;
    TDeviceRect Asked;
    TDeviceSurface* Surface = nullptr;
};
void Call(const TFormInput& Form, TCall What, const TCallArgs& A)
{
    switch (What) {
    case TCall::Resized:
        Form.Report(TClientResized{A.Client});
        break;
    case TCall::DeviceResized:
        Form.Report(TDeviceClientResized{A.Scale, A.Width, A.Height});
        break;
    case TCall::LogicalResized:
        Form.Report(TLogicalClientResized{A.Width, A.Height});
        break;
    case TCall::Scale:
        Form.Report(TScaleChanged{});
        break;
    case TCall::Colours:
        Form.Report(TColoursChanged{});
        break;
    case TCall::FocusArrived:
        Form.Report(TFocusArrived{});
        break;
    case TCall::FocusLeft:
        Form.Report(TFocusLeft{A.Why});
        break;
    case TCall::Return:
        Form.Report(TReturnPressed{});
        break;
    case TCall::Close:
        Form.Report(TCloseRequested{});
        break;
    case TCall::FormFailed:
        Form.Report(TFailed{std::make_exception_ptr(std::runtime_error("the window broke"))});
        break;
    default:
        break;
    }
}
void Call(const TButtonInput& Button, TCall)
{
    Button.Report(TPressed{});
}
void Call(const TPaintBoxInput& Box, TCall What, const TCallArgs& A)
{
    switch (What) {
    case TCall::Paint:
        Box.Report(TPaint{A.Scale, A.Asked, *A.Surface});
        break;
    case TCall::BoxFailed:
        Box.Report(TFailed{std::make_exception_ptr(std::runtime_error("the box's window broke"))});
        break;
    default:
        break;
    }
}

// A surface whose fills, now and then, deliver another input first: a new
// scale or new colours in the middle of a paint.
class MeddlingSurface : public TDeviceSurface {
  public:
    MeddlingSurface(std::uint32_t* Bits, std::ptrdiff_t Stride, const TDeviceRect& Bounds, World& In,
                    FuzzFormPort& Form)
        : TDeviceSurface(Bits, Stride, Bounds), FWorld(In), FForm(Form)
    {
    }
    void Fill(const TDeviceRect& Rect, TColor Color) override
    {
        Reach(TKind::InputDuringPaint);
        TKind Kind;
        if (FWorld.In->Below(2) == 0) {
            FForm.Ratio = ARatio(FWorld, Kind);
            Call(FForm.Input, TCall::Scale, {});
        } else {
            FForm.Colour = FWorld.In->Colour();
            Call(FForm.Input, TCall::Colours, {});
        }
        TDeviceSurface::Fill(Rect, Color);
    }

  private:
    World& FWorld;
    FuzzFormPort& FForm;
};

void Paint(World& W, FuzzBoxPort& Box, bool WithPixels);

// One input from the bytes, delivered as the platform delivers it.
void Deliver(World& W)
{
    ++W.Inputs;
    Bytes& In = *W.In;
    const int What = In.Below(20);
    if (What <= 3) {
        if (FuzzButtonPort* Button = Pick(W, W.Buttons)) {
            Reach(TKind::Press);
            Call(Button->Input, TCall::Pressed);
        }
        return;
    }
    if (What >= 14) {
        FuzzBoxPort* Box = Pick(W, W.Boxes);
        if (Box == nullptr) return;
        switch (What) {
        case 14:
        case 15: {
            // A part the platform lost, or all of it.
            Box->Pixels.Follow();
            const TSize Dev = Box->Pixels.Shown.Size;
            if (In.Below(3) == 0) {
                Reach(TKind::PaintWhole);
                Box->Pixels.Lost(Box->Pixels.Shown.All());
            } else {
                Reach(TKind::PaintPart);
                const int X = In.Below(Dev.Width + 1), Y = In.Below(Dev.Height + 1);
                Box->Pixels.Lost({X, Y, X + 1 + In.Below(64), Y + 1 + In.Below(64)});
            }
            Paint(W, *Box, true);
            return;
        }
        case 16:
            Box->Pixels.Follow();
            Box->Pixels.Lost(Box->Pixels.Shown.All());
            Paint(W, *Box, false);
            return;
        case 17:
            if (In.Below(4) == 0) {
                Reach(TKind::FailedBox);
                W.Failed = true;
                Call(Box->Input, TCall::BoxFailed, {});
            }
            return;
        case 18: {
            // A paint whose pixels the platform throws away, into which the
            // platform delivers another input.
            Testing::Pixels Scratch{Box->Pixels.Shown.Size, std::vector<std::uint32_t>(Box->Pixels.Shown.Words.size())};
            MeddlingSurface Surface(Scratch.Words.data(), Scratch.Size.Width, Scratch.All(), W, Box->Form);
            TCallArgs A;
            A.Scale = TScale(Box->Form.Ratio);
            A.Asked = Scratch.All();
            A.Surface = &Surface;
            Call(Box->Input, TCall::Paint, A);
            return;
        }
        default:
            if (Box->Style == TPort::Page) Box->Pixels.Restored();
            return;
        }
    }
    FuzzFormPort* Form = Pick(W, W.Forms);
    if (Form == nullptr) return;
    TCallArgs A;
    switch (What) {
    case 4:
        Reach(TKind::Return);
        Call(Form->Input, TCall::Return, A);
        return;
    case 5:
        Reach(TKind::FocusArrived);
        Call(Form->Input, TCall::FocusArrived, A);
        return;
    case 6: {
        const TKind Kinds[] = {TKind::FocusLeftAway, TKind::FocusLeftPress, TKind::FocusLeftHidden};
        const int Why = In.Below(3);
        Reach(Kinds[Why]);
        A.Why = static_cast<TFocusLoss>(Why);
        Call(Form->Input, TCall::FocusLeft, A);
        return;
    }
    case 7:
    case 8: {
        TKind Kind = TKind::SizeLogical, Side = TKind::SizeLogical;
        A.Client.Width = ASide(W, Form->Ratio, Side);
        if (Side != TKind::SizeLogical) Reach(Side);
        A.Client.Height = ASide(W, Form->Ratio, Side);
        if (Side != TKind::SizeLogical) Reach(Side);
        Form->Client = A.Client;
        if (What == 7) {
            Reach(Kind);
            Call(Form->Input, TCall::Resized, A);
        } else if (In.Below(2) == 0) {
            Reach(TKind::SizeDevice);
            // In device pixels, fractions among them, where the platform
            // measures finer than a pixel.
            A.Scale = TScale(Form->Ratio);
            A.Width = A.Client.Width * Form->Ratio + In.Below(4) * 0.25;
            A.Height = A.Client.Height * Form->Ratio + In.Below(4) * 0.25;
            Call(Form->Input, TCall::DeviceResized, A);
        } else {
            Reach(TKind::SizeFractional);
            // In logical pixels measured finer than whole ones, as a page's
            // CSS pixels are: the nearest whole one, halves to even.
            const double Width = A.Client.Width + (In.Below(5) - 2) * 0.25;
            const double Height = A.Client.Height + (In.Below(5) - 2) * 0.25;
            Form->Client = {static_cast<int>(std::max(0.0, std::nearbyint(Width))),
                            static_cast<int>(std::max(0.0, std::nearbyint(Height)))};
            A.Width = Width;
            A.Height = Height;
            Call(Form->Input, TCall::LogicalResized, A);
        }
        return;
    }
    case 9: {
        TKind Kind;
        double Ratio = ARatio(W, Kind);
        const TSize Client = Form->Client;
        const int Widest = std::max(1, std::max(Client.Width, Client.Height));
        if (Widest * Ratio > 2500) Ratio = std::max(0.25, 2500.0 / Widest);
        Reach(Kind);
        Form->Ratio = Ratio;
        Call(Form->Input, TCall::Scale, A);
        return;
    }
    case 10:
        Reach(TKind::Colours);
        Form->Colour = In.Colour();
        Call(Form->Input, TCall::Colours, A);
        return;
    case 11:
    case 12:
        Reach(W.Main != nullptr && &W.Main->Port() == Form ? TKind::CloseMain : TKind::CloseOther);
        Call(Form->Input, TCall::Close, A);
        return;
    default:
        if (In.Below(4) == 0) {
            Reach(TKind::FailedForm);
            W.Failed = true;
            Call(Form->Input, TCall::FormFailed, A);
        }
        return;
    }
}

// The platform paints what it was asked of Box, with pixels or without.
void Paint(World&, FuzzBoxPort& Box, bool WithPixels)
{
    Box.Pixels.Follow();
    if (!WithPixels) {
        Reach(TKind::PaintWithoutSurface);
        if (Box.Pixels.Shown.Size.Width > 0 && Box.Pixels.Shown.Size.Height > 0) Box.Unpainted = true;
        Box.Pixels.Paint(false);
        return;
    }
    if (Box.Pixels.Paint(true)) Box.Unpainted = false;
}

// What a button's handler does, by the bytes: draw, throw, give the button
// another handler, close the main form, open a second form, lose a control
// as it is made, or take another input from the platform while it runs.
void Handle(World& W, TButton& Button, TPaintBox* Box)
{
    if (W.Going) ++W.HandlersWhileGoing;
    Bytes& In = *W.In;
    ++W.Depth;
    struct Leave {
        World& W;
        ~Leave() { --W.Depth; }
    } Leaving{W};
    try {
        for (int Steps = 1 + In.Below(3); Steps > 0; --Steps) {
            switch (In.Below(10)) {
            case 0:
            case 1:
            case 2:
                if (Box != nullptr) {
                    Reach(TKind::HandlerDraws);
                    TCanvas& C = Box->Canvas();
                    const TSize Size{Box->Width(), Box->Height()};
                    if (In.Below(2) == 0) {
                        C.Brush.Color = In.Below(4) == 0 ? In.Colour() : clWhite;
                        C.FillRect({0, 0, Size.Width, Size.Height});
                    }
                    C.Pen.Color = In.Below(4) == 0 ? In.Colour() : clBlack;
                    C.Pen.Width = 1 + In.Below(4);
                    C.MoveTo(In.Below(Size.Width + 16) - 8, In.Below(Size.Height + 16) - 8);
                    for (int K = 1 + In.Below(6); K > 0; --K) {
                        if (In.Below(16) == 0)
                            C.LineTo(AnyInt(In), AnyInt(In));
                        else
                            C.LineTo(In.Below(Size.Width + 16) - 8, In.Below(Size.Height + 16) - 8);
                    }
                    // More lines than the record keeps before it flattens.
                    if (In.Below(32) == 0)
                        for (std::size_t K = 0; K < TDrawRecord::Cap + 10; ++K)
                            C.LineTo(In.Below(Size.Width + 1), In.Below(Size.Height + 1));
                    ++W.Draws;
                }
                break;
            case 3:
                Reach(TKind::HandlerThrows);
                throw HandlerFailure("a handler failed");
            case 4: {
                Reach(TKind::HandlerReplacesItself);
                const int Next = In.Below(3);
                if (Next == 0)
                    Button.OnClick = nullptr;
                else
                    Button.OnClick = [&W, &Button, Box](TObject*) { Handle(W, Button, Box); };
                break;
            }
            case 5:
                if (W.Main != nullptr) {
                    Reach(TKind::HandlerClosesMain);
                    Call(static_cast<Testing::FakeFormPort&>(W.Main->Port()).Input, TCall::Close, {});
                }
                break;
            case 6:
                if (W.Forms.size() < 4) {
                    Reach(TKind::HandlerOpensForm);
                    FuzzForm* Second = nullptr;
                    W.App->CreateForm(Second);
                    Second->Show();
                }
                break;
            case 7:
                // A control that the platform cannot make: it is never the
                // form's, and the failure goes on out of the handler.
                Reach(TKind::HandlerFreesControl);
                W.Log.FailNextControl = true;
                if (In.Below(2) == 0)
                    Button.Form().Add<TPaintBox>();
                else
                    Button.Form().Add<TButton>();
                break;
            default:
                if (W.Depth < 3) {
                    Reach(TKind::HandlerInput);
                    Deliver(W);
                }
                break;
            }
        }
    } catch (...) {
        W.Log.FailNextControl = false;
        W.Failed = true;
        throw;
    }
}

// What the layer promises after every input.
void Check(World& W)
{
    if (W.Ends > 1) Broken("the loop was ended " + std::to_string(W.Ends) + " times");
    for (FuzzBoxPort* Box : W.Boxes) {
        // A paint may ask for another: the platform paints until none is
        // asked.
        for (int Rounds = 0; Rounds < 3 && (Rounds == 0 || !Box->Repaints.empty()); ++Rounds)
            Paint(W, *Box, true);
        if (Box->Unpainted) continue;
        const Testing::Pixels Want = Testing::WholePicture(Box->Input, Box->Extent(), Box->Form.Ratio, Box->Style);
        if (Want.Size != Box->Pixels.Shown.Size) Broken("the kept pixels have another size than a whole paint");
        for (std::size_t K = 0; K < Want.Words.size(); ++K)
            if (Want.Words[K] != Box->Pixels.Shown.Words[K]) {
                char Line[200];
                const int Across = Want.Size.Width;
                std::snprintf(
                    Line, sizeof Line,
                    "%s: device pixel (%d, %d) of a %d x %d box at %g shows %08x where a whole paint has %08x",
                    Testing::NameOf(Box->Style), static_cast<int>(K % Across), static_cast<int>(K / Across),
                    Want.Size.Width, Want.Size.Height, Box->Form.Ratio, Box->Pixels.Shown.Words[K], Want.Words[K]);
                Broken(Line);
            }
    }
}

} // namespace

// The backend's part of a fatal report, which the layer's code names; the
// fuzz target reports nothing fatal.
void Ui::ShowFatal(const std::string& Text)
{
    std::fprintf(stderr, "%s\n", Text.c_str());
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::atexit(WriteReached);
    Trace = std::getenv("FRUSTUM_FUZZ_TRACE") != nullptr;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    // Everything this input makes is its own, and goes with it.
    Bytes In(Data, Size);
    World W;
    W.In = &In;
    FuzzForm::Current = &W;
    const bool ReportWhileGoing = In.Below(4) == 0;
    auto Made = std::make_unique<FuzzPlatform>(W);
    FuzzPlatform& Platform = *Made;
    int Dropped = 0;
    {
        TApplication App{std::move(Made)};
        W.App = &App;
        FuzzForm* Main = nullptr;
        try {
            App.CreateForm(Main);
        } catch (const HandlerFailure&) {
            // The main form's OnCreate failed: no form, and no loop to run.
            Main = nullptr;
        }
        if (Main != nullptr) {
            W.Main = Main;
            Platform.Events = [&W, &In, Main] {
                Check(W);
                while (W.Ends == 0 && !In.Done() && W.Inputs < 400) {
                    Deliver(W);
                    Check(W);
                }
                // The user closes the main form, if nothing has ended the
                // loop yet.
                if (W.Ends == 0) {
                    Reach(TKind::CloseMain);
                    Call(FakeOf(*Main).Input, TCall::Close, {});
                    Check(W);
                }
            };
            bool Threw = false;
            int Status = -1;
            try {
                Status = App.Run();
            } catch (const std::exception&) {
                Threw = true;
            }
            if (W.Ends != 1) Broken("the loop was ended " + std::to_string(W.Ends) + " times, not once");
            if (Threw != W.FailureFirst)
                Broken(W.FailureFirst ? "the loop ended for a failure, and Run went on as if it had not"
                                      : "Run failed where the loop ended for a close");
            if (!Threw && Status != 0) Broken("the loop ended for a close with status " + std::to_string(Status));
            if (W.Failed && !W.FailureFirst)
                Broken("a failure came before the loop ended, and the loop ended for a close");
        }
        // From here on each port reports once more as it goes, and none of it
        // may reach the layer.
        W.Log.ReportWhileGoing = ReportWhileGoing;
        if (ReportWhileGoing) Reach(TKind::ReportWhileGoing);
        W.Going = true;
        Dropped = TApplication::CallsInTeardown();
    }
    Dropped = TApplication::CallsInTeardown() - Dropped;
    if (Dropped != W.ReportsWhileGoing)
        Broken(std::to_string(W.ReportsWhileGoing) + " reports came as the application went, and " +
               std::to_string(Dropped) + " were dropped");
    if (W.HandlersWhileGoing != 0) Broken("a handler ran after the application began to go");
    if (W.AskedWhileGoing != 0) Broken("a repaint was asked after the application began to go");
    FuzzForm::Current = nullptr;
    return 0;
}
