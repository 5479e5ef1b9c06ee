// Reading floating-point numbers from text, correctly rounded: the engine of
// strtod, strtof and the scanf family's %f.
#ifndef DOSKIT_RUNTIME_PARSE_FLOAT_H
#define DOSKIT_RUNTIME_PARSE_FLOAT_H

#include <stddef.h>
#include <stdint.h>

namespace rt {

// Reads a number as strtod does (blanks, a sign, decimal digits with a point
// and an exponent, 0x hexadecimal digits with a binary exponent after p, inf,
// infinity, nan, nan(chars)) from at most limit characters of text, rounded
// half to even to a double, or to a float when single is set. => the bits of
// the double or float (in the low 32); *end is set past what was read, or to
// text when no number starts there. *outOfRange, unless null, tells whether
// the value overflowed to infinity or underflowed (inexact, and below the
// smallest normal number after rounding), when strtod gives ERANGE.
uint64_t ParseFloating(const char *text, size_t limit, bool single, const char **end, bool *outOfRange = nullptr);

// value = value * base + digit, in 32-bit steps (a real-mode program does
// not link the compiler's 64-bit division). => false, with value wrapped,
// when the result needs more than 64 bits.
bool AppendDigit(uint64_t &value, unsigned base, unsigned digit);

} // namespace rt

#endif
