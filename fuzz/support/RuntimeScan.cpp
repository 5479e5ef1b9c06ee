/*
 * Collects the variable arguments into a va_list for rt::Scan and returns its result.
 */
#include "RuntimeScan.h"

#include <stdarg.h>

#include "runtime/scan.h"

int doskit_runtime_sscanf(const char *text, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int stored = rt::Scan(text, format, arguments);
    va_end(arguments);
    return stored;
}
