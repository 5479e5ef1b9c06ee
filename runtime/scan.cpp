// sscanf for the real-mode runtime: the conversions "%x" (into unsigned int),
// "%hx" (unsigned short), "%lx" (unsigned long), "%s", "%n" and "%%", with
// field widths and '*' to skip an assignment. Reads as the host's C library
// does: numbers wrap within their type, "0x" counts as a number when no digit
// follows it.
#include <stdarg.h>
#include <stdint.h>

#include <stdio.h>

namespace {

const int kEof = -1;

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

const char *SkipSpace(const char *p)
{
    while (IsSpace(*p))
        ++p;
    return p;
}

// Reads [sign][0x]digits from p within width characters (0: no limit).
// => the end of what was read, or null when it is not a number.
const char *ReadHex(const char *p, int width, uint32_t &value)
{
    const char *limit = width > 0 ? p + width : nullptr;
    auto room = [&](const char *at) { return limit == nullptr || at < limit; };
    bool negative = false;
    if (room(p) && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    bool digits = false;
    if (room(p + 1) && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        p += 2;
        digits = true;  // the 0 of the prefix is a number by itself
    }
    uint32_t number = 0;
    for (int d; room(p) && (d = HexDigit(*p)) >= 0; ++p) {
        number = (number << 4) | static_cast<uint32_t>(d);
        digits = true;
    }
    if (!digits)
        return nullptr;
    value = negative ? 0u - number : number;
    return p;
}

// Reads one word of at most width characters (0: no limit) into out, or
// past it when out is null.
const char *ReadWord(const char *p, int width, char *out)
{
    for (int n = 0; *p != 0 && !IsSpace(*p) && (width == 0 || n < width); ++n, ++p) {
        if (out != nullptr)
            *out++ = *p;
    }
    if (out != nullptr)
        *out = 0;
    return p;
}

} // namespace

extern "C" int sscanf(const char *text, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const char *in = text;
    int converted = 0;
    bool inputFailed = false;
    for (const char *f = format; *f != 0 && !inputFailed; ++f) {
        if (IsSpace(*f)) {
            in = SkipSpace(in);
            continue;
        }
        if (*f != '%' || f[1] == '%') {
            if (*f == '%')
                ++f;
            if (*in == 0)
                inputFailed = true;
            else if (*in != *f)
                break;
            else
                ++in;
            continue;
        }
        ++f;
        bool assign = *f != '*';
        if (!assign)
            ++f;
        int width = 0;
        for (; *f >= '0' && *f <= '9'; ++f)
            width = width * 10 + (*f - '0');
        char size = 0;
        if (*f == 'h' || *f == 'l')
            size = *f++;
        if (*f == 'n') {
            if (assign)
                *va_arg(arguments, int *) = static_cast<int>(in - text);
            continue;
        }
        if (*f != 'x' && *f != 's')
            break;  // a conversion this runtime does not offer
        in = SkipSpace(in);
        if (*in == 0) {
            inputFailed = true;
            continue;
        }
        if (*f == 's') {
            in = ReadWord(in, width, assign ? va_arg(arguments, char *) : nullptr);
        } else {
            uint32_t value;
            const char *end = ReadHex(in, width, value);
            if (end == nullptr)
                break;
            in = end;
            if (assign) {
                if (size == 'h')
                    *va_arg(arguments, unsigned short *) = static_cast<unsigned short>(value);
                else if (size == 'l')
                    *va_arg(arguments, unsigned long *) = value;
                else
                    *va_arg(arguments, unsigned int *) = value;
            }
        }
        if (assign)
            ++converted;
    }
    va_end(arguments);
    return inputFailed && converted == 0 ? kEof : converted;
}
