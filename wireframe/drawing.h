// Perspective drawing of the solid onto any surface with five operations.
#pragma once

#include <cstdint>

namespace Wireframe {

struct PixelPoint {
    std::int32_t X;
    std::int32_t Y;
};

// What the drawing needs of a canvas: integer pixels, origin at the top-left
// corner, y downward.
class DrawingSurface {
  public:
    virtual ~DrawingSurface() = default;
    virtual std::int32_t Width() const = 0;
    virtual std::int32_t Height() const = 0;
    virtual void EraseAll() = 0;
    virtual void MovePen(std::int32_t X, std::int32_t Y) = 0;
    virtual void DrawLineTo(std::int32_t X, std::int32_t Y) = 0;
};

// Pixel position of vertex I for fit size S.
PixelPoint ProjectVertex(int I, std::int32_t S);

// Draws the twelve edges as four closed loops; does not erase.
void DrawSolid(DrawingSurface& Surface);

} // namespace Wireframe
