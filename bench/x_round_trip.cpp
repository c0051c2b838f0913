// One round trip to the X server: when it returns, the server has handled
// every request sent before. Kept apart because Xlib's macros clash with
// the program's names.
#include <X11/Xlib.h>

void RoundTrip(void* Connection)
{
    XSync(static_cast<Display*>(Connection), False);
}
