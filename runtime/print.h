// The engine the printf family formats with: it gives each piece of the
// text it makes to output.
#ifndef DOSKIT_RUNTIME_PRINT_H
#define DOSKIT_RUNTIME_PRINT_H

#include <stdarg.h>
#include <stddef.h>

namespace rt {

typedef void (*FormatOutput)(void *context, const char *text, size_t count);
// Returns the number of characters produced.
int Format(FormatOutput output, void *context, const char *format, va_list arguments);

} // namespace rt

#endif
