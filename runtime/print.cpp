// The printf engine: %s %c %d %i %u %x %X and their l forms, %%, a field
// width and the '-' and '0' flags.
#include <stdint.h>
#include <string.h>

#include "print.h"

namespace {

// Counts the characters it hands to the output.
class Sink {
public:
    Sink(rt::FormatOutput output, void *context) : output(output), context(context), count(0) {}

    // Hands over one character per call. output returns nothing, so count tells how many
    // characters were produced, whether or not they could be written.
    void Put(char c)
    {
        output(context, &c, 1);
        ++count;
    }
    void Repeat(char c, int times)
    {
        for (int i = 0; i < times; ++i)
            Put(c);
    }
    int Finish() const { return count; }

private:
    rt::FormatOutput output;
    void *context;
    int count;
};

struct Field {
    int width = 0;
    bool left = false;
    bool zeroFill = false;
};

// Writes sign (0 for none) and text into the field; zeros go after the sign.
void PutField(Sink &sink, const Field &field, char sign, const char *text, int length)
{
    // The sign takes up width too: -42 under %05d has content 3 and pad 2, and comes out as -0042.
    int content = length + (sign != 0 ? 1 : 0);
    int pad = field.width > content ? field.width - content : 0;
    // '-' wins over '0', since zeros after the number would change its value.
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

// Fills text from its end, lowest digit first, so no reversal is needed: 255 in base 16 leaves at
// = 10 and a length of 2. There is no terminating zero; PutField goes by the length.
void PutNumber(Sink &sink, const Field &field, char sign, unsigned long value, unsigned base, bool upper)
{
    const char *digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char text[12];
    int at = sizeof text;
    // The test comes last so that 0 still gives one digit.
    do {
        text[--at] = digits[value % base];
        value /= base;
    } while (value != 0);
    PutField(sink, field, sign, text + at, static_cast<int>(sizeof text) - at);
}

int FormatInto(Sink &sink, const char *format, va_list arguments)
{
    for (const char *f = format; *f != 0; ++f) {
        if (*f != '%') {
            sink.Put(*f);
            continue;
        }
        // Keeps the place of the '%' so that an unknown conversion can be echoed whole.
        const char *start = f++;
        Field field;
        // Flags may repeat and come in either order. A '0' is a flag only before the first other
        // digit: in %10d the 1 ends this loop and the 0 belongs to the width.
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
            // A char passed through "..." is promoted to int, so it must be fetched as one.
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
            // Negated as unsigned, because the lowest long has no positive counterpart: with 32
            // bits, -2147483648 gives 2147483648.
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
            // The format ended inside the conversion, so f is on its terminator; the outer loop's
            // ++f would step past it.
            if (*f == 0)
                return sink.Finish();
            break;
        }
    }
    return sink.Finish();
}

} // namespace

int rt::Format(FormatOutput output, void *context, const char *format, va_list arguments)
{
    Sink sink(output, context);
    return FormatInto(sink, format, arguments);
}
