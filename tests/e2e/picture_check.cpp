// Checks a screenshot of the program against the projection: finds the paint
// box in the picture and compares its pixels with what the wireframe draws
// after a given number of presses at the box's size. One line of verdict;
// exit status 0 when the picture is right, 1 when not, 2 on bad arguments.
//
//   picture_check SHOT.ppm PRESSES BOX_WIDTH BOX_HEIGHT [VISIBLE_HEIGHT [RATIO]]
//
// VISIBLE_HEIGHT is how many rows of the box are not covered by the button;
// sizes are in the program's own pixels. RATIO is the screen's device pixels
// per such pixel, 1 unless given. Every picture is held to the line rule.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "picture/picture_compare.h"
#include "wireframe/solid.h"

int main(int argc, char* argv[])
{
    if (argc < 5 || argc > 7) {
        std::fprintf(stderr, "usage: picture_check SHOT.ppm PRESSES BOX_WIDTH BOX_HEIGHT [VISIBLE_HEIGHT [RATIO]]\n");
        return 2;
    }
    const auto Shot = Testing::ReadPpm(argv[1]);
    if (!Shot) {
        std::fprintf(stderr, "picture_check: %s is not a readable 8-bit binary PPM\n", argv[1]);
        return 2;
    }
    const int Presses = std::atoi(argv[2]), Width = std::atoi(argv[3]), Height = std::atoi(argv[4]);
    const int Visible = argc >= 6 ? std::atoi(argv[5]) : Height;
    const double Ratio = argc == 7 ? std::atof(argv[6]) : 1.0;
    if (Presses < 0 || Width <= 0 || Height <= 0 || Visible <= 0 || !(Ratio > 0 && Ratio <= 8)) {
        std::fprintf(stderr, "picture_check: the presses or the box size are out of range\n");
        return 2;
    }

    Wireframe::SetInitialPose();
    for (int K = 0; K < Presses; ++K)
        Wireframe::RotateSolid();
    const Testing::Expectation Expected = Testing::ExpectCurrentPose(Width, Height, Visible);
    std::string Why;
    const auto Box = Testing::FindScaledBox(*Shot, Expected, Ratio, Why);
    if (Box) {
        std::printf("ok: %d presses, box %dx%d at (%d, %d)\n", Presses, Width, Height, Box->X, Box->Y);
        return 0;
    }
    std::printf("wrong picture for %d presses in a %dx%d box: %s\n", Presses, Width, Height, Why.c_str());
    return 1;
}
