// The x87 unit's precision, held at its full 64-bit mantissa while the core
// computes. Whoever called the core may have left it at 53 bits: code built
// with another compiler's runtime starts that way, and libraries loaded into
// the process (input methods, accessibility hooks, shell extensions) can set
// it. The core's results depend on the full mantissa, so each entry point
// sets it and gives the caller's back on return. The rounding mode is never
// touched.
#pragma once

namespace Wireframe {

class ExtendedPrecision {
  public:
#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
    ExtendedPrecision()
    {
        __asm__ volatile("fnstcw %0" : "=m"(FCaller) : : "memory");
        // Bits 8 and 9 are the precision control; both set is 64 bits.
        const unsigned short Full = FCaller | 0x0300;
        if (Full != FCaller) __asm__ volatile("fldcw %0" : : "m"(Full) : "memory");
    }
    ~ExtendedPrecision()
    {
        if ((FCaller & 0x0300) != 0x0300) __asm__ volatile("fldcw %0" : : "m"(FCaller) : "memory");
    }

  private:
    unsigned short FCaller;
#else
    // Without x87 there is no precision control to keep.
    ExtendedPrecision() {}
#endif

  public:
    ExtendedPrecision(const ExtendedPrecision&) = delete;
    ExtendedPrecision& operator=(const ExtendedPrecision&) = delete;
};

} // namespace Wireframe
