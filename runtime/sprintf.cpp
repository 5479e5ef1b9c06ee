// Formatted output into a caller's buffer.
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>

#include "format.h"

namespace {

// Keeps what fits of the text before the room's last byte, which is left
// for the zero; counts the whole text.
struct Text {
    char *buffer;
    size_t room;
    size_t length;
};

void Keep(void *context, const char *text, size_t count)
{
    Text *t = static_cast<Text *>(context);
    for (size_t i = 0; i < count; ++i, ++t->length) {
        if (t->length + 1 < t->room)
            t->buffer[t->length] = text[i];
    }
}

} // namespace

extern "C" {

int vsnprintf(char *buffer, size_t size, const char *format, va_list arguments)
{
    Text text = {buffer, size, 0};
    int count = rt::Format(Keep, &text, format, arguments);
    if (size != 0)
        buffer[text.length < size ? text.length : size - 1] = 0;
    return count;
}

int snprintf(char *buffer, size_t size, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int count = vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    return count;
}

int vsprintf(char *buffer, const char *format, va_list arguments)
{
    return vsnprintf(buffer, SIZE_MAX, format, arguments);
}

int sprintf(char *buffer, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int count = vsnprintf(buffer, SIZE_MAX, format, arguments);
    va_end(arguments);
    return count;
}

} // extern "C"
