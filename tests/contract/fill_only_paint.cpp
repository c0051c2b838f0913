// Each way into the layer that writes pixels, handed a surface. Built with
// a surface that has pixels, every one of them compiles; built with one
// that can only fill (FRUSTUM_FILL_ONLY), the one named by FRUSTUM_PAINT
// must not: the compiler keeps a replay from writing through no pixels.
#include "ui/port.h"
#include "ui/raster.h"
#include "ui/record.h"

#ifdef FRUSTUM_FILL_ONLY
using Handed = Ui::TFillSurface;
#else
using Handed = Ui::TDeviceSurface;
#endif

void PaintInto(const Ui::TPaintBoxInput& Box, const Ui::TDrawRecord& Record, Handed& Surface);

void PaintInto([[maybe_unused]] const Ui::TPaintBoxInput& Box, [[maybe_unused]] const Ui::TDrawRecord& Record,
               [[maybe_unused]] Handed& Surface)
{
    [[maybe_unused]] const Ui::TScale Scale(1.0);
#if !defined(FRUSTUM_PAINT) || FRUSTUM_PAINT == 1
    // A platform's paint.
    Box.Paint(Scale, Surface.Bounds(), Surface);
#endif
#if !defined(FRUSTUM_PAINT) || FRUSTUM_PAINT == 2
    // The replay of a record.
    Record.Replay(Scale, Surface.Bounds(), {1, 1}, Surface);
#endif
#if !defined(FRUSTUM_PAINT) || FRUSTUM_PAINT == 3
    // One line.
    Ui::RasterLine({0, 0}, {1, 1}, 1, Ui::clBlack, Scale, Surface.Bounds(), Surface);
#endif
}
