// The printf engine of the real-mode runtime: C99 formatting of a format
// and its arguments, handed out in pieces to an output the caller chooses.
#ifndef DOSKIT_RUNTIME_FORMAT_H
#define DOSKIT_RUNTIME_FORMAT_H

#include <stdarg.h>
#include <stddef.h>

namespace rt {

// Receives the formatted text, count characters at a time (not terminated).
typedef void (*FormatOutput)(void *context, const char *text, size_t count);

// C99 printf formatting; returns the number of characters produced.
// Flags - + space # 0 (and ', which the C locale ignores), width and
// precision (also *), lengths hh h l ll q j z t L, conversions d i u o x X c
// s p n % and f F e E g G a A, correctly rounded, in the host C library's
// spelling. %lc and %ls write each wide character as one byte. A long double
// is formatted exactly while its binary exponent lies within a double's
// range, and as the nearest double beyond it. A conversion this engine does
// not know prints nothing and takes no argument.
int Format(FormatOutput output, void *context, const char *format, va_list arguments);

} // namespace rt

#endif
