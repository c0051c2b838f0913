/*
 * Scans the arguments for the first exact match of two options, prints its text and hands back an
 * exit status, or an empty optional when none matches.
 */
#include "app/information.h"

#include <cstdio>
#include <cstring>

std::optional<int> AnswerInformationRequest(int Argc, char** Argv)
{
    // Argv[0] is the program's name, so the scan starts at 1.
    for (int K = 1; K < Argc; ++K) {
        if (std::strcmp(Argv[K], "--version") == 0) {
            std::printf("frustum %s\n", FRUSTUM_VERSION);
            // An optional holding 0 still tests as true, so main exits here.
            return 0;
        }
        if (std::strcmp(Argv[K], "--help") == 0) {
            std::printf("Usage: frustum [TOOLKIT OPTIONS]\n"
                        "Shows a wireframe square frustum in perspective; each press of Rotate turns it by\n"
                        "12 degrees, and thirty presses make a full turn.\n"
                        "\n"
                        "  --help     show this help and exit\n"
                        "  --version  show the version and exit\n"
                        "\n"
                        "The toolkit's own options work as usual, for example -platform wayland or\n"
                        "-platform xcb; any other argument is ignored.\n");
            return 0;
        }
    }
    return std::nullopt;
}
