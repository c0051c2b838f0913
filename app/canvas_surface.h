// The paint box's canvas as the wireframe drawing sees it.
#pragma once

#include "ui/controls.h"
#include "wireframe/drawing.h"

// Each call goes straight to the box's canvas. The box is held by reference, so it must outlive
// the surface.
class TCanvasSurface : public Wireframe::DrawingSurface {
  public:
    explicit TCanvasSurface(Ui::TPaintBox& Box) : FBox(Box) {}

    std::int32_t Width() const override { return FBox.Width(); }
    std::int32_t Height() const override { return FBox.Height(); }
    // The size is read at each call, so after a resize the fill covers the new area.
    void EraseAll() override { FBox.Canvas().FillRect({0, 0, FBox.Width(), FBox.Height()}); }
    void MovePen(std::int32_t X, std::int32_t Y) override { FBox.Canvas().MoveTo(X, Y); }
    void DrawLineTo(std::int32_t X, std::int32_t Y) override { FBox.Canvas().LineTo(X, Y); }

  private:
    Ui::TPaintBox& FBox;
};
