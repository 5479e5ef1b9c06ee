// The decimal digits of a 32-bit magnitude: how many there are, and the
// digits themselves written backwards from where they end. Inline, so that a
// formatter's common call (base 10, no field) is written in the caller.
#ifndef DOSKIT_STRINGS_DECIMALDIGITS_H
#define DOSKIT_STRINGS_DECIMALDIGITS_H

#include <stdint.h>

namespace doskit {
namespace decimal {

// The two digits of 0 to 99: one division per pair of digits.
inline constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline constexpr uint32_t kPowersOfTen[] = {1u,      10u,      100u,      1000u,      10000u,
                                            100000u, 1000000u, 10000000u, 100000000u, 1000000000u};

// 7 => 1, 1234 => 4, 0 => 1. Compared with the powers of ten from the
// smallest up: a short number is counted after one or two compares, and
// where the digits go never waits on a computation.
inline unsigned Count(uint32_t magnitude)
{
    unsigned count = 1;
    while (count < 10 && magnitude >= kPowersOfTen[count])
        ++count;
    return count;
}

// The digits of `magnitude` backwards from `end`, two at a time: 1234 puts
// "1234" in the four characters before end.
inline void WriteBackwards(uint32_t magnitude, char *end)
{
    while (magnitude >= 100) {
        const uint32_t rest = magnitude / 100;
        end -= 2;
        __builtin_memcpy(end, kPairs + (magnitude - rest * 100) * 2, 2);
        magnitude = rest;
    }
    if (magnitude >= 10)
        __builtin_memcpy(end - 2, kPairs + magnitude * 2, 2);
    else
        end[-1] = static_cast<char>('0' + magnitude);
}

} // namespace decimal
} // namespace doskit

#endif
