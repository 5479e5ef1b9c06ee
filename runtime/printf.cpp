// Formatted output to a stream.
#include <stdarg.h>

#include "format.h"
#include "stream.h"

extern "C" {

int vfprintf(FILE *stream, const char *format, va_list arguments)
{
    if (!rt::BeginWriting(stream))
        return EOF;
    // The stream travels as context and comes back to PutFormatted with each piece.
    int count = rt::Format(rt::PutFormatted, stream, format, arguments);
    // Format can't report a failed write, so its count stands only if EndWriting succeeds.
    return rt::EndWriting(stream) ? count : EOF;
}

int fprintf(FILE *stream, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int count = vfprintf(stream, format, arguments);
    va_end(arguments);
    return count;
}

} // extern "C"
