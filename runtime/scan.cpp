// rt::Scan. Where C leaves room, it reads as the host's C library does: a
// sign or "0x" counts toward a width, "0x" with no digit after it is the
// number 0, a float's characters are taken one at a time as long as they can
// still begin a number (so "1e" reads 1 and takes the "e"), and "(nil)" is a
// null %p.
#include <stddef.h>
#include <stdint.h>

#include "conversion.h"
#include "parse_float.h"
#include "platform/Ascii.h"
#include "scan.h"

namespace rt {

namespace {

const int kEnd = -1;

// The text's characters come as ints (kEnd at its end, which is none of
// these).
bool IsSpace(int c) { return c != kEnd && doskit::ascii::IsSpace(static_cast<char>(c)); }
bool IsDigit(int c) { return c != kEnd && doskit::ascii::IsDigit(static_cast<char>(c)); }
int Lower(int c) { return c != kEnd ? static_cast<unsigned char>(doskit::ascii::ToLower(static_cast<char>(c))) : c; }
int DigitValue(int c) { return c != kEnd ? doskit::ascii::DigitValue(static_cast<char>(c)) : 36; }

// The text being read, a character at a time, with one character of
// push-back.
class Input {
public:
    explicit Input(const char *text) : text_(text), at_(0) {}

    int Get() { return text_[at_] != 0 ? static_cast<unsigned char>(text_[at_++]) : kEnd; }
    void Unget(int c)
    {
        if (c != kEnd)
            --at_;
    }
    int Peek() const { return text_[at_] != 0 ? static_cast<unsigned char>(text_[at_]) : kEnd; }
    size_t Count() const { return at_; }
    const char *At() const { return text_ + at_; }

private:
    const char *text_;
    size_t at_;
};

// Stores the low size bytes of value: a little-endian number cut to size.
void Store(void *to, uint64_t value, size_t size) { __builtin_memcpy(to, &value, size); }

enum Outcome { kConverted, kMismatch, kInputEnded };

// An integer in base (0: as C writes it) of at most width characters (-1:
// any). value is what the host's 64-bit strtol (or strtoul when unsigned)
// makes of the digits.
Outcome ReadInteger(Input &in, int width, unsigned base, bool isSigned, uint64_t &value)
{
    int c = in.Get();
    if (c == kEnd)
        return kInputEnded;
    bool negative = c == '-';
    bool sign = c == '-' || c == '+';
    if (sign) {
        if (width > 0)
            --width;
        c = in.Get();
    }
    uint64_t magnitude = 0;
    bool overflow = false;
    bool digits = false;
    if (width != 0 && c == '0') {
        if (width > 0)
            --width;
        digits = true;
        c = in.Get();
        if (width != 0 && Lower(c) == 'x') {
            if (base == 0)
                base = 16;
            if (base == 16) {
                if (width > 0)
                    --width;
                c = in.Get();
            }
        } else if (base == 0) {
            base = 8;
        }
    }
    if (base == 0)
        base = 10;
    for (; c != kEnd && width != 0 && static_cast<unsigned>(DigitValue(c)) < base; c = in.Get()) {
        overflow = !AppendDigit(magnitude, base, static_cast<unsigned>(DigitValue(c))) || overflow;
        digits = true;
        if (width > 0)
            --width;
    }
    in.Unget(c);
    if (!digits)
        return kMismatch;
    uint64_t limit = isSigned ? (uint64_t(1) << 63) - (negative ? 0u : 1u) : ~uint64_t(0);
    if (overflow || magnitude > limit)
        value = isSigned && negative ? uint64_t(1) << 63 : limit;
    else
        value = negative ? 0u - magnitude : magnitude;
    return kConverted;
}

// Takes the rest of word (compared ignoring case) one character at a time
// within width; false when a character differs or is missing.
bool TakeWord(Input &in, int &width, const char *word)
{
    for (; *word != 0; ++word) {
        if (width == 0 || Lower(in.Get()) != *word)
            return false;
        if (width > 0)
            --width;
    }
    return true;
}

// The characters of a floating-point number, taken while they can still
// begin one; then read as strtod (or strtof) reads them.
Outcome ReadFloating(Input &in, int width, bool single, uint64_t &bits)
{
    const char *start = in.At();
    int c = in.Get();
    if (width > 0)
        --width;
    if (c == kEnd)
        return kInputEnded;
    bool sign = c == '-' || c == '+';
    if (sign) {
        if (width == 0 || (c = in.Get()) == kEnd)
            return kMismatch;
        if (width > 0)
            --width;
    }
    bool ok = true;
    if (Lower(c) == 'n') {
        ok = TakeWord(in, width, "an");
    } else if (Lower(c) == 'i') {
        ok = TakeWord(in, width, "nf");
        if (ok && width != 0 && Lower(in.Peek()) == 'i') {
            in.Get();
            if (width > 0)
                --width;
            ok = TakeWord(in, width, "nity");
        }
    } else {
        char exponentLetter = 'e';
        bool hex = false;
        bool digit = false;
        bool point = false;
        bool exponent = false;
        int last = 0;
        if (width != 0 && c == '0') {
            last = c;
            c = in.Get();
            if (width > 0)
                --width;
            if (width != 0 && Lower(c) == 'x') {
                hex = true;
                exponentLetter = 'p';
                last = c;
                c = in.Get();
                if (width > 0)
                    --width;
            } else {
                digit = true;
            }
        }
        for (;;) {
            if (IsDigit(c) || (hex && !exponent && DigitValue(c) < 16)) {
                digit = true;
            } else if (exponent && Lower(last) == exponentLetter && (c == '-' || c == '+')) {
            } else if (digit && !exponent && Lower(c) == exponentLetter) {
                exponent = point = true;
            } else if (!point && c == '.') {
                point = true;
            } else {
                in.Unget(c);
                break;
            }
            last = c;
            if (width == 0 || (c = in.Get()) == kEnd)
                break;
            if (width > 0)
                --width;
        }
        size_t taken = static_cast<size_t>(in.At() - start);
        if (taken == (sign ? 1u : 0u) || (hex && taken == (sign ? 3u : 2u)))
            return kMismatch;
    }
    if (!ok)
        return kMismatch;
    const char *end;
    bits = ParseFloating(start, static_cast<size_t>(in.At() - start), single, &end);
    return end != start ? kConverted : kMismatch;
}

// Whether c belongs to the scanset whose description starts at set (after
// "[" and any "^"): a leading ']' or '-' is itself, "a-z" is a range when a
// is not above z.
bool InSet(const char *set, int c)
{
    const char *p = set;
    if (*p == ']' || *p == '-') {
        if (c == static_cast<unsigned char>(*p))
            return true;
        ++p;
    }
    for (; *p != 0 && *p != ']'; ++p) {
        unsigned char before = static_cast<unsigned char>(p[-1]);
        unsigned char after = static_cast<unsigned char>(p[1]);
        if (*p == '-' && after != 0 && after != ']' && before <= after) {
            if (c >= before && c < after)
                return true;
        } else if (c == static_cast<unsigned char>(*p)) {
            return true;
        }
    }
    return false;
}

// Stores c as a char, or as a wchar_t when wide, and moves past it.
void StoreCharacter(void *&to, bool wide, int c)
{
    if (wide) {
        wchar_t *w = static_cast<wchar_t *>(to);
        *w = static_cast<wchar_t>(c);
        to = w + 1;
    } else {
        char *n = static_cast<char *>(to);
        *n = static_cast<char>(c);
        to = n + 1;
    }
}

} // namespace

int Scan(const char *text, const char *format, va_list list)
{
    Input in(text);
    Arguments arguments;
    va_copy(arguments.list, list);
    int stored = 0;
    bool skipSpace = false;
    Outcome outcome = kConverted;
    for (const char *f = format; *f != 0 && outcome == kConverted;) {
        char fc = *f++;
        if (fc != '%') {
            if (IsSpace(static_cast<unsigned char>(fc))) {
                skipSpace = true;
                continue;
            }
            int c = in.Get();
            while (skipSpace && IsSpace(c))
                c = in.Get();
            skipSpace = false;
            if (c == kEnd)
                outcome = kInputEnded;
            else if (c != static_cast<unsigned char>(fc))
                outcome = kMismatch;
            continue;
        }
        bool assign = true;
        for (; *f == '*' || *f == '\''; ++f)
            assign = assign && *f != '*';
        int width = 0;
        for (; IsDigit(*f); ++f)
            width = width < 100000 ? width * 10 + (*f - '0') : width;
        if (width == 0)
            width = -1;
        Length length = ReadLength(f);
        fc = *f != 0 ? *f++ : 0;
        if (skipSpace || (fc != '[' && fc != 'c' && fc != 'n')) {
            while (IsSpace(in.Peek()))
                in.Get();
            skipSpace = false;
        }
        bool wide = length == kLong;
        switch (fc) {
        case '%': {
            int c = in.Get();
            outcome = c == kEnd ? kInputEnded : c == '%' ? kConverted : kMismatch;
            continue;
        }
        case 'n':
            if (assign)
                Store(va_arg(arguments.list, void *), in.Count(), IntegerSize(length));
            continue;
        case 'c':
        case 's':
        case '[': {
            bool negated = false;
            const char *set = nullptr;
            if (fc == '[') {
                negated = *f == '^';
                set = f += negated ? 1 : 0;
                if (*f == ']' || *f == '-')
                    ++f;
                while (*f != 0 && *f != ']')
                    ++f;
                if (*f == 0) {
                    outcome = kMismatch;
                    continue;
                }
                ++f;
            }
            if (fc == 'c' && width < 0)
                width = 1;
            void *to = assign ? va_arg(arguments.list, void *) : nullptr;
            int c = in.Get();
            if (c == kEnd) {
                outcome = kInputEnded;
                continue;
            }
            size_t before = in.Count() - 1;
            for (;;) {
                bool belongs = fc == 'c' || (fc == 's' ? !IsSpace(c) : InSet(set, c) != negated);
                if (!belongs) {
                    in.Unget(c);
                    break;
                }
                if (assign)
                    StoreCharacter(to, wide, c);
                if ((width > 0 && --width == 0) || (c = in.Get()) == kEnd)
                    break;
            }
            if (in.Count() == before) {
                outcome = kMismatch;
                continue;
            }
            if (assign && fc != 'c')
                StoreCharacter(to, wide, 0);
            break;
        }
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
        case 'p': {
            uint64_t value = 0;
            if (fc == 'p' && in.Peek() == '(') {
                int nilWidth = width;
                outcome = TakeWord(in, nilWidth, "(nil)") ? kConverted : kMismatch;
            } else {
                unsigned base = fc == 'd' || fc == 'u' ? 10 : fc == 'i' ? 0 : fc == 'o' ? 8 : 16;
                outcome = ReadInteger(in, width, base, fc == 'd' || fc == 'i', value);
            }
            if (outcome == kConverted && assign)
                Store(va_arg(arguments.list, void *), value, fc == 'p' ? sizeof(void *) : IntegerSize(length));
            break;
        }
        case 'a':
        case 'A':
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G': {
            uint64_t bits = 0;
            outcome = ReadFloating(in, width, length == kDefault, bits);
            if (outcome == kConverted && assign) {
                void *to = va_arg(arguments.list, void *);
                if (length == kDefault) {
                    Store(to, bits, 4);
                } else {
                    double value;
                    __builtin_memcpy(&value, &bits, sizeof value);
                    if (IsLongDouble(length))
                        *static_cast<long double *>(to) = value;
                    else
                        *static_cast<double *>(to) = value;
                }
            }
            break;
        }
        default:
            outcome = kMismatch;
            continue;
        }
        if (outcome == kConverted && assign)
            ++stored;
    }
    va_end(arguments.list);
    return outcome == kInputEnded && stored == 0 ? -1 : stored;
}

} // namespace rt
