// The precision in which the wireframe carries its arithmetic between stores.
#pragma once

#include <limits>

namespace Wireframe {

// 80-bit x87 extended precision, on 64-bit Linux and 32-bit Windows alike.
// Pictures depend on it: at some sizes a coordinate that lands near a half
// rounds the other way when carried in double.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "the wireframe needs a long double with a 64-bit mantissa (x87 extended)");

} // namespace Wireframe
