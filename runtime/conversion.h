// What the printf and scanf engines share: the argument list they take
// their arguments from, and the length modifiers of a conversion, which
// both read as the host's C library does.
#ifndef DOSKIT_RUNTIME_CONVERSION_H
#define DOSKIT_RUNTIME_CONVERSION_H

#include <stdarg.h>

namespace rt {

// A va_list that can be handed on by reference on every ABI.
struct Arguments {
    va_list list;
};

enum Length { kDefault, kChar, kShort, kLong, kLongLong, kMax, kSize, kDifference, kLongDouble };

// Reads a length modifier (hh h l ll q L j z t) at f and moves past it;
// kDefault, with f as it was, when there is none.
Length ReadLength(const char *&f);

// The size in bytes of the integer a length names: ll, q and L are 8.
unsigned IntegerSize(Length length);

// Whether a floating-point conversion with this length is of a long double:
// L, and ll as well.
inline bool IsLongDouble(Length length) { return length == kLongDouble || length == kLongLong; }

} // namespace rt

#endif
