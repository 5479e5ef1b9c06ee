// The scanf engine of the real-mode runtime: C99 formatted reading from a
// text, as the host C library reads.
#ifndef DOSKIT_RUNTIME_SCAN_H
#define DOSKIT_RUNTIME_SCAN_H

#include <stdarg.h>

namespace rt {

// vsscanf: conversions d i u o x X c s [ n % f F e E g G a A p, widths, '*'
// to read without storing, lengths hh h l ll q j z t L. Returns the number of
// values stored, or -1 when the text ends before the first one. Numbers are
// read as the host's strtol and strtoul read them (64 bits, saturating) and
// then cut to their type; %Lf stores a long double rounded as a double;
// %lc, %ls and %l[ store each byte as one wide character.
int Scan(const char *text, const char *format, va_list arguments);

} // namespace rt

#endif
