// Basic types of the component layer: objects, events, colours, rectangles.
#pragma once

#include <cstdint>
#include <functional>

namespace Ui {

// The root of everything that can send an event.
class TObject {
  public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// 0x00BBGGRR, red in the low byte.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

inline constexpr std::uint8_t RedOf(TColor C)
{
    return C & 0xFF;
}
inline constexpr std::uint8_t GreenOf(TColor C)
{
    return (C >> 8) & 0xFF;
}
inline constexpr std::uint8_t BlueOf(TColor C)
{
    return (C >> 16) & 0xFF;
}

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Position and size, in pixels of the parent's client area.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

struct TSize {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

} // namespace Ui
