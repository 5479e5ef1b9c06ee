// Whole numbers from texts: strtol and its kin share one reader.
#include <ctype.h>
#include <errno.h>
#include <limits.h>
#include <stdlib.h>

#include "platform/Ascii.h"

namespace {

struct Number {
    unsigned long long magnitude;
    bool negative;
    bool tooLarge;  // the magnitude did not fit in 64 bits
};

using doskit::ascii::DigitValue;

// Reads [white space][sign][0x or 0 by the base]digits. *end gets the
// character after the last digit, or the text itself when there is no
// number (a bad base included, with errno EINVAL).
Number Read(const char *text, char **end, int base)
{
    Number n = {0, false, false};
    const char *p = text;
    const char *after = text;
    if (base < 0 || base == 1 || base > 36) {
        errno = EINVAL;
    } else {
        while (isspace(static_cast<unsigned char>(*p)))
            ++p;
        if (*p == '+' || *p == '-')
            n.negative = *p++ == '-';
        // "0x" counts only with a hex digit after it: "0xg" is the number 0.
        if ((base == 0 || base == 16) && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && DigitValue(p[2]) < 16) {
            p += 2;
            base = 16;
        } else if (base == 0) {
            base = *p == '0' ? 8 : 10;
        }
        for (int d; (d = DigitValue(*p)) < base; ++p) {
            if (__builtin_mul_overflow(n.magnitude, static_cast<unsigned>(base), &n.magnitude) ||
                __builtin_add_overflow(n.magnitude, static_cast<unsigned>(d), &n.magnitude))
                n.tooLarge = true;
            after = p + 1;
        }
    }
    if (end != nullptr)
        *end = const_cast<char *>(after);
    return n;
}

// The value within -limit - 1 .. limit, or the nearer end with ERANGE.
long long Signed(const Number &n, unsigned long long limit)
{
    unsigned long long most = n.negative ? limit + 1 : limit;
    if (n.tooLarge || n.magnitude > most) {
        errno = ERANGE;
        return n.negative ? -static_cast<long long>(limit) - 1 : static_cast<long long>(limit);
    }
    return n.negative ? static_cast<long long>(0 - n.magnitude) : static_cast<long long>(n.magnitude);
}

// The value up to limit, a minus sign negating it as an unsigned number;
// a larger magnitude gives limit with ERANGE.
unsigned long long Unsigned(const Number &n, unsigned long long limit)
{
    if (n.tooLarge || n.magnitude > limit) {
        errno = ERANGE;
        return limit;
    }
    return n.negative ? (0 - n.magnitude) & limit : n.magnitude;
}

} // namespace

extern "C" {

long strtol(const char *text, char **end, int base)
{
    return static_cast<long>(Signed(Read(text, end, base), LONG_MAX));
}

unsigned long strtoul(const char *text, char **end, int base)
{
    return static_cast<unsigned long>(Unsigned(Read(text, end, base), ULONG_MAX));
}

long long strtoll(const char *text, char **end, int base) { return Signed(Read(text, end, base), LLONG_MAX); }

unsigned long long strtoull(const char *text, char **end, int base)
{
    return Unsigned(Read(text, end, base), ULLONG_MAX);
}

int atoi(const char *text) { return static_cast<int>(strtol(text, nullptr, 10)); }

long atol(const char *text) { return strtol(text, nullptr, 10); }

long long atoll(const char *text) { return strtoll(text, nullptr, 10); }

double atof(const char *text) { return strtod(text, nullptr); }

} // extern "C"
