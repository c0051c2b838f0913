// The calls into the layer whose wrong form the compiler refuses. As
// written, every one is right, and the source compiles. FRUSTUM_WRONG names
// one to get wrong, and then it must not: 1 the platform's paint, 2 a
// record's replay and 3 a line, each handed a surface that can only fill,
// where it would write pixels through none; 4 a press reported to a paint
// box, which takes no such input.
#include "ui/port.h"
#include "ui/raster.h"
#include "ui/record.h"

#ifndef FRUSTUM_WRONG
#define FRUSTUM_WRONG 0
#endif

#if FRUSTUM_WRONG >= 1 && FRUSTUM_WRONG <= 3
using Handed = Ui::TFillSurface;
#else
using Handed = Ui::TDeviceSurface;
#endif
// Whether the way in numbered N is kept: all of them, or only the one
// handed a surface that fills.
#define FRUSTUM_KEEPS(N) (FRUSTUM_WRONG < 1 || FRUSTUM_WRONG > 3 || FRUSTUM_WRONG == (N))

void Use(const Ui::TPaintBoxInput& Box, const Ui::TDrawRecord& Record, Handed& Surface);

void Use([[maybe_unused]] const Ui::TPaintBoxInput& Box, [[maybe_unused]] const Ui::TDrawRecord& Record,
         [[maybe_unused]] Handed& Surface)
{
    [[maybe_unused]] const Ui::TScale Scale(1.0);
#if FRUSTUM_KEEPS(1)
    Box.Report(Ui::TPaint{Scale, Surface.Bounds(), Surface});
#endif
#if FRUSTUM_KEEPS(2)
    Record.Replay(Scale, Surface.Bounds(), {1, 1}, Surface);
#endif
#if FRUSTUM_KEEPS(3)
    Ui::RasterLine({0, 0}, {1, 1}, 1, Ui::clBlack, Scale, Surface.Bounds(), Surface);
#endif
#if FRUSTUM_WRONG == 4
    Box.Report(Ui::TPressed{});
#else
    Box.Report(Ui::TFailed{});
#endif
}
