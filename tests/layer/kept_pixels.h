// A backend that keeps a paint box's pixels from one paint to the next, as
// every backend does: it paints only what the layer asked and what the
// platform lost, each taken to device pixels as its port takes it. Shared
// by the random steps of the layer's tests and by the fuzz target.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "ui/port.h"
#include "ui/qt/repaint_area.h"
#include "ui/raster.h"
#include "ui/types.h"

namespace Testing {

// Whose way of taking the layer's repaints to device pixels, and of keeping
// pixels, the backend follows: the page's in two kinds of engine, one that
// takes a put of what was asked and one that copies its canvas before it
// (where a plain picture fills the canvas and puts what was drawn). Tight
// hands each paint a surface of exactly the pixels asked, in memory of
// their own, so that a write outside them leaves the allocation.
enum class TPort { Page, PageFilling, Windows, Qt, Tight };

inline bool IsPage(TPort Port)
{
    return Port == TPort::Page || Port == TPort::PageFilling;
}

inline const char* NameOf(TPort Port)
{
    return Port == TPort::Page          ? "the page"
           : Port == TPort::PageFilling ? "the page, filling"
           : Port == TPort::Windows     ? "Windows"
           : Port == TPort::Qt          ? "Qt"
                                        : "tight";
}

inline constexpr std::uint32_t Garbage = 0x12345678u;

// Device pixels of the box, Size across, row by row.
struct Pixels {
    Ui::TSize Size;
    std::vector<std::uint32_t> Words;
    std::uint32_t& At(int X, int Y) { return Words[static_cast<std::size_t>(Y) * Size.Width + X]; }
    Ui::TDeviceRect All() const { return {0, 0, Size.Width, Size.Height}; }
    void CopyFrom(Pixels& From, const Ui::TDeviceRect& Rect)
    {
        const Ui::TDeviceRect R = Intersect(Rect, Intersect(All(), From.All()));
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                At(X, Y) = From.At(X, Y);
    }
};

// A box of Box logical pixels, in device pixels at Ratio.
inline Ui::TSize DeviceSize(Ui::TSize Box, double Ratio)
{
    const Ui::TDeviceRect D = Ui::TScale(Ratio).Block(0, 0, Box.Width, Box.Height);
    return {D.Right, D.Bottom};
}

// What Qt repaints of a logical rectangle at Ratio: at a fractional ratio
// the least its rounding may cover, the device pixels wholly inside.
inline Ui::TDeviceRect QtDevice(const Ui::TRect& R, double Ratio)
{
    const auto Lo = [Ratio](std::int64_t X) {
        return static_cast<int>(std::clamp<double>(std::ceil(static_cast<double>(X) * Ratio), -1e9, 1e9));
    };
    const auto Hi = [Ratio](std::int64_t X) {
        return static_cast<int>(std::clamp<double>(std::floor(static_cast<double>(X) * Ratio), -1e9, 1e9));
    };
    return {Lo(R.Left), Lo(R.Top), Hi(std::int64_t{R.Left} + R.Width), Hi(std::int64_t{R.Top} + R.Height)};
}

// A surface that only fills, as a backend hands over when it has no pixels:
// it has no pixel pointer, and fills Into, in the order of Order.
class FillOnlySurface : public Ui::TFillSurface {
  public:
    FillOnlySurface(Pixels& Into, Ui::TPixelOrder Order) : TFillSurface(Into.All()), FInto(Into), FOrder(Order) {}
    void Fill(const Ui::TDeviceRect& Rect, Ui::TColor Color) override
    {
        // A pixel surface of the same order says what word the colour is.
        std::uint32_t Word = 0;
        Ui::TDeviceSurface One(&Word, 1, {0, 0, 1, 1}, FOrder);
        One.Fill({0, 0, 1, 1}, Color);
        const Ui::TDeviceRect R = Intersect(Rect, FInto.All());
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                FInto.At(X, Y) = Word;
    }

  private:
    Pixels& FInto;
    Ui::TPixelOrder FOrder;
};

// A backend's pixels and what it shows of them, for the box whose input is
// Input and whose logical size Extent gives, on a screen of Ratio; the
// layer's repaints of the box arrive in Repaints.
class Backend {
  public:
    Backend(TPort Port, const Ui::TPaintBoxInput& Input, std::function<Ui::TSize()> Extent, const double& Ratio,
            std::vector<Ui::TRect>& Repaints)
        : FPort(Port), FInput(Input), FExtent(std::move(Extent)), FRatio(Ratio), FRepaints(Repaints)
    {
    }

    // What the screen shows of the box.
    Pixels Shown;

    Ui::TPixelOrder Order() const { return IsPage(FPort) ? Ui::TPixelOrder::Rgba : Ui::TPixelOrder::Bgra; }

    // The box may have other device pixels now: the page's canvas is new
    // and the port paints it whole; a window keeps what it showed where it
    // still lies, and the platform asks for the rest.
    void Follow()
    {
        const Ui::TSize Now = DeviceSize(FExtent(), FRatio);
        if (Now == Shown.Size) return;
        Pixels Before = std::move(Shown);
        Shown = {Now, std::vector<std::uint32_t>(static_cast<std::size_t>(Now.Width) * Now.Height,
                                                 IsPage(FPort) ? 0u : Garbage)};
        if (IsPage(FPort)) {
            FOwn = {Now, std::vector<std::uint32_t>(Shown.Words.size(), 0u)};
            FAsked = Shown.All();
            return;
        }
        Shown.CopyFrom(Before, Before.All());
        Lost({Before.Size.Width, 0, Now.Width, Now.Height});
        Lost({0, Before.Size.Height, Now.Width, Now.Height});
    }

    // The platform lost Rect, in device pixels, and asks for it.
    void Lost(const Ui::TDeviceRect& Rect)
    {
        const Ui::TDeviceRect R = Intersect(Rect, Shown.All());
        if (R.Empty()) return;
        if (IsPage(FPort))
            Include(FAsked, R);
        else
            FRegion.push_back(R);
    }

    // The page's canvas lost its context, and has it back: cleared.
    void Restored()
    {
        std::fill(Shown.Words.begin(), Shown.Words.end(), 0u);
        FAsked = Shown.All();
    }

    // The repaints the layer asked for, each as the port takes it to the
    // platform, and then the platform's paint of all it was asked. With no
    // pixels to hand over, the paint gets a surface that only fills, on
    // what the screen shows. Gives whether it painted the whole box.
    bool Paint(bool WithPixels = true)
    {
        const double Ratio = FRatio;
        const Ui::TScale Scale(Ratio);
        for (const Ui::TRect& R : FRepaints) {
            if (FPort == TPort::Qt)
                Lost(QtDevice(Ui::QtRepaintArea(R, Ratio), Ratio));
            else
                Lost(Scale.Block(R.Left, R.Top, std::int64_t{R.Left} + R.Width, std::int64_t{R.Top} + R.Height));
        }
        FRepaints.clear();
        // What was lost before the box last shrank lies partly outside it.
        std::vector<Ui::TDeviceRect> Region;
        if (IsPage(FPort)) {
            Region.push_back(FAsked);
            FAsked = {};
        } else {
            Region.swap(FRegion);
        }
        for (Ui::TDeviceRect& R : Region)
            R = Intersect(R, Shown.All());
        std::erase_if(Region, [](const Ui::TDeviceRect& R) { return R.Empty(); });
        Ui::TDeviceRect Bounds;
        for (const Ui::TDeviceRect& R : Region)
            Include(Bounds, R);
        if (Bounds.Empty()) return false;
        if (!WithPixels) {
            FillOnlySurface Fill(IsPage(FPort) ? FOwn : Shown, Order());
            for (const Ui::TDeviceRect& R : Region)
                FInput.Report(Ui::TPaintWithoutSurface{R, Fill});
            if (IsPage(FPort)) Shown.CopyFrom(FOwn, Bounds);
            return false;
        }
        switch (FPort) {
        case TPort::Page:
        case TPort::PageFilling: {
            // The port's own pixels, kept, painted where it was asked, and
            // that part of them put on the canvas shown.
            Ui::TDeviceSurface Surface(FOwn.Words.data(), FOwn.Size.Width, FOwn.All(), Ui::TPixelOrder::Rgba);
            Ui::TPlain Plain;
            FInput.Report(Ui::TPaint{Scale, Bounds, Surface,
                                     FPort == TPort::PageFilling && !(Bounds == Shown.All()) ? &Plain : nullptr});
            if (Plain.Is) {
                std::fill(Shown.Words.begin(), Shown.Words.end(), 0xFF000000u | (Plain.Ground & 0xFFFFFFu));
                Shown.CopyFrom(FOwn, Plain.Drawn);
            } else {
                Shown.CopyFrom(FOwn, Bounds);
            }
            break;
        }
        case TPort::Qt:
            // Each rectangle of the region, on the backing store itself.
            for (const Ui::TDeviceRect& R : Region) {
                Ui::TDeviceSurface Store(Shown.Words.data(), Shown.Size.Width, Shown.All());
                FInput.Report(Ui::TPaint{Scale, R, Store});
            }
            break;
        case TPort::Windows: {
            // The region's bounds, into a bitmap of the port's own, then
            // copied to the window, which shows only the region.
            Pixels Dib{Shown.Size, std::vector<std::uint32_t>(Shown.Words.size(), Garbage)};
            Ui::TDeviceSurface Surface(Dib.Words.data(), Dib.Size.Width, Dib.All());
            FInput.Report(Ui::TPaint{Scale, Bounds, Surface});
            for (const Ui::TDeviceRect& R : Region)
                Shown.CopyFrom(Dib, R);
            break;
        }
        case TPort::Tight:
            for (const Ui::TDeviceRect& R : Region) {
                const Ui::TSize Size{R.Right - R.Left, R.Bottom - R.Top};
                std::vector<std::uint32_t> Own(static_cast<std::size_t>(Size.Width) * Size.Height, Garbage);
                Ui::TDeviceSurface Surface(Own.data(), Size.Width, R);
                FInput.Report(Ui::TPaint{Scale, R, Surface});
                for (int Y = R.Top; Y < R.Bottom; ++Y)
                    for (int X = R.Left; X < R.Right; ++X)
                        Shown.At(X, Y) = Own[static_cast<std::size_t>(Y - R.Top) * Size.Width + (X - R.Left)];
            }
            break;
        }
        return std::any_of(Region.begin(), Region.end(), [this](const Ui::TDeviceRect& R) { return R == Shown.All(); });
    }

  private:
    TPort FPort;
    Ui::TPaintBoxInput FInput;
    std::function<Ui::TSize()> FExtent;
    const double& FRatio;
    std::vector<Ui::TRect>& FRepaints;
    // The page's.
    Pixels FOwn;
    Ui::TDeviceRect FAsked;
    // A window's update region.
    std::vector<Ui::TDeviceRect> FRegion;
};

// The picture a whole paint on new pixels draws, in the order Port shows,
// of the box whose input is Input, Box logical pixels large.
inline Pixels WholePicture(const Ui::TPaintBoxInput& Input, Ui::TSize Box, double Ratio, TPort Port)
{
    const Ui::TSize Size = DeviceSize(Box, Ratio);
    Pixels P{Size, std::vector<std::uint32_t>(static_cast<std::size_t>(Size.Width) * Size.Height, 0x9ABCDEF0u)};
    Ui::TDeviceSurface Surface(P.Words.data(), Size.Width, P.All(),
                               IsPage(Port) ? Ui::TPixelOrder::Rgba : Ui::TPixelOrder::Bgra);
    Input.Report(Ui::TPaint{Ui::TScale(Ratio), P.All(), Surface});
    return P;
}

} // namespace Testing
