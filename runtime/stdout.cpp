// stdout: DOS handle 1, buffered (line by line on a device), flushed at exit.
#include <stdarg.h>

#include "stream.h"

namespace {

char buffer[BUFSIZ];

} // namespace

extern "C" {

FILE __rt_stdout = {1, rt::kCanWrite, sizeof buffer, 0, 0, EOF, buffer};

int putchar(int c) { return fputc(c, stdout); }

int puts(const char *text)
{
    if (fputs(text, stdout) == EOF)
        return EOF;
    return fputc('\n', stdout) == EOF ? EOF : 0;
}

int vprintf(const char *format, va_list arguments) { return vfprintf(stdout, format, arguments); }

int printf(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int count = vfprintf(stdout, format, arguments);
    va_end(arguments);
    return count;
}

} // extern "C"

void rt::FlushStandardOutput() { Flush(stdout); }
