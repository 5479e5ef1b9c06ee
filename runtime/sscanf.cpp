// sscanf and vsscanf for the real-mode runtime, reading with rt::Scan.
#include <stdio.h>
#include "scan.h"

extern "C" {

int vsscanf(const char *text, const char *format, va_list arguments) { return rt::Scan(text, format, arguments); }

int sscanf(const char *text, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int stored = rt::Scan(text, format, arguments);
    va_end(arguments);
    return stored;
}

} // extern "C"
