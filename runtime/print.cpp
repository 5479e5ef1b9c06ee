// printf, snprintf and vsnprintf for the real-mode runtime: %s %c %d %i %u %x %X and
// their l forms, %%, a field width and the '-' and '0' flags. printf writes
// to handle 1 in text mode, as DOS C runtimes do: each "\n" becomes CR LF.
// Its output is buffered and flushed at every newline, when the buffer
// fills, and when main returns.
#include <stdint.h>

#include "crt.h"
#include "dos.h"
#include "print.h"

namespace {

char consoleBuffer[128];
uint16_t consoleBuffered;

void ConsoleRaw(char c)
{
    if (consoleBuffered == sizeof consoleBuffer)
        rt::FlushStandardOutput();
    consoleBuffer[consoleBuffered++] = c;
}

// Where formatted characters go: the console, or a caller's buffer that
// keeps what fits and always ends with a zero.
class Sink {
public:
    Sink() : buffer(nullptr), room(0), count(0) {}
    Sink(char *to, size_t size) : buffer(to), room(size), count(0) {}

    void Put(char c)
    {
        if (buffer == nullptr) {
            if (c == '\n')
                ConsoleRaw('\r');
            ConsoleRaw(c);
            if (c == '\n')
                rt::FlushStandardOutput();
        } else if (count + 1 < room) {
            buffer[count] = c;
        }
        ++count;
    }
    void Repeat(char c, int times)
    {
        for (int i = 0; i < times; ++i)
            Put(c);
    }
    int Finish()
    {
        if (buffer != nullptr && room != 0)
            buffer[count < room ? count : room - 1] = 0;
        return static_cast<int>(count);
    }

private:
    char *buffer;
    size_t room;
    size_t count;
};

struct Field {
    int width = 0;
    bool left = false;
    bool zeroFill = false;
};

// Writes sign (0 for none) and text into the field; zeros go after the sign.
void PutField(Sink &sink, const Field &field, char sign, const char *text, int length)
{
    int content = length + (sign != 0 ? 1 : 0);
    int pad = field.width > content ? field.width - content : 0;
    bool zeros = field.zeroFill && !field.left;
    if (!field.left && !zeros)
        sink.Repeat(' ', pad);
    if (sign != 0)
        sink.Put(sign);
    if (zeros)
        sink.Repeat('0', pad);
    for (int i = 0; i < length; ++i)
        sink.Put(text[i]);
    if (field.left)
        sink.Repeat(' ', pad);
}

void PutNumber(Sink &sink, const Field &field, char sign, unsigned long value, unsigned base, bool upper)
{
    const char *digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char text[12];
    int at = sizeof text;
    do {
        text[--at] = digits[value % base];
        value /= base;
    } while (value != 0);
    PutField(sink, field, sign, text + at, static_cast<int>(sizeof text) - at);
}

int Format(Sink &sink, const char *format, va_list arguments)
{
    for (const char *f = format; *f != 0; ++f) {
        if (*f != '%') {
            sink.Put(*f);
            continue;
        }
        const char *start = f++;
        Field field;
        for (;; ++f) {
            if (*f == '-')
                field.left = true;
            else if (*f == '0')
                field.zeroFill = true;
            else
                break;
        }
        for (; *f >= '0' && *f <= '9'; ++f)
            field.width = field.width * 10 + (*f - '0');
        bool isLong = *f == 'l';
        if (isLong)
            ++f;
        switch (*f) {
        case '%':
            sink.Put('%');
            break;
        case 'c': {
            char c = static_cast<char>(va_arg(arguments, int));
            PutField(sink, field, 0, &c, 1);
            break;
        }
        case 's': {
            const char *text = va_arg(arguments, const char *);
            if (text == nullptr)
                text = "(null)";
            PutField(sink, field, 0, text, static_cast<int>(strlen(text)));
            break;
        }
        case 'd':
        case 'i': {
            long value = isLong ? va_arg(arguments, long) : va_arg(arguments, int);
            unsigned long magnitude = value < 0 ? 0ul - static_cast<unsigned long>(value)
                                                : static_cast<unsigned long>(value);
            PutNumber(sink, field, value < 0 ? '-' : 0, magnitude, 10, false);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            unsigned long value = isLong ? va_arg(arguments, unsigned long) : va_arg(arguments, unsigned);
            PutNumber(sink, field, 0, value, *f == 'u' ? 10 : 16, *f == 'X');
            break;
        }
        default:
            // Not a conversion this runtime knows: shown as it was written.
            for (const char *p = start; p <= f && *p != 0; ++p)
                sink.Put(*p);
            if (*f == 0)
                return sink.Finish();
            break;
        }
    }
    return sink.Finish();
}

} // namespace

void rt::FlushStandardOutput()
{
    if (consoleBuffered != 0)
        rt::WriteHandle(1, consoleBuffer, consoleBuffered);
    consoleBuffered = 0;
}

extern "C" {

int printf(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Sink console;
    int count = Format(console, format, arguments);
    va_end(arguments);
    return count;
}

int vsnprintf(char *buffer, size_t size, const char *format, va_list arguments)
{
    Sink text(buffer, size);
    return Format(text, format, arguments);
}

int snprintf(char *buffer, size_t size, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int count = vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    return count;
}

} // extern "C"
