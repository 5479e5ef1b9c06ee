// Integers as text: the formatters for 16-bit and 32-bit values in bases 2 to
// 16 inside a field, and the readers of decimal text.
#include "DosString.h"

namespace {

const char kDigits[] = "0123456789ABCDEF";

bool IsValidBase(INTEGER base) { return base >= 2 && base <= 16; }

// The digits of `magnitude` in `base` backwards from `end`. => the first.
char *DigitsInBase(uint32_t magnitude, uint32_t base, char *end)
{
    do {
        *--end = kDigits[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    return end;
}

} // namespace

// The layout shared by every integer formatter: fill, sign, the digits from
// the leading place down, then the blanks of a left-aligned field.
// 255, width 4, base 16 => "00FF"; -42, width 6, base 10 => "   -42".
// What does not fit into the capacity is cut off at the end, and the result
// is then false; the text never grows.
__attribute__((noinline)) bool STRING::WriteLaidOut(uint32_t magnitude, INTEGER width, bool negative, INTEGER base, bool zeroFill)
{
    if (text != nullptr)
        text[0] = 0;
    length = 0;
    if (!IsValidBase(base))
        return false;
    char digits[32];
    char *const digitsEnd = digits + sizeof digits;
    const char *first = nullptr;
    int count;
    if (base == 10) {
        count = static_cast<int>(doskit::decimal::Count(magnitude));
    } else {
        first = DigitsInBase(magnitude, static_cast<uint32_t>(base), digitsEnd);
        count = static_cast<int>(digitsEnd - first);
    }
    const int size = count + (negative ? 1 : 0);
    const int field = width < 0 ? -static_cast<int>(width) : width;
    const int padding = field > size ? field - size : 0;
    const int total = size + padding;
    const int room = capacity - 1;
    if (room <= 0)
        return false;
    const bool fits = total <= room;
    const int kept = fits ? total : room;
    char *out = text;
    int at = 0;
    if (width > 0) {
        const char fill = (base == 10 && !zeroFill) ? ' ' : '0';
        for (const int end = padding < kept ? padding : kept; at < end; ++at)
            out[at] = fill;
    }
    if (negative && at < kept)
        out[at++] = '-';
    if (fits && first == nullptr) {
        // The decimal digits go straight into place.
        doskit::decimal::WriteBackwards(magnitude, out + at + count);
        at += count;
    } else {
        if (first == nullptr) {
            first = digitsEnd - count;
            doskit::decimal::WriteBackwards(magnitude, digitsEnd);
        }
        for (; first < digitsEnd && at < kept; ++first)
            out[at++] = *first;
    }
    while (at < kept)
        out[at++] = ' ';
    out[at] = 0;
    length = static_cast<INTEGER>(at);
    return fits;
}

// Base 10 without a field takes the short way.
inline __attribute__((always_inline)) bool STRING::WriteNumber(uint32_t magnitude, INTEGER width, bool negative, INTEGER base, bool zeroFill)
{
    return (base == 10 && width == 0 && WriteDecimal(magnitude, negative)) ||
           WriteLaidOut(magnitude, width, negative, base, zeroFill);
}

namespace {

// Blanks only from `from` up to `end`, where the text ends.
bool BlankUpTo(const char *t, int from, int end)
{
    for (int i = from; i < end; ++i) {
        if (!STRING::IsBlankChar(t[i]))
            return false;
    }
    return true;
}

// The sign rule of the integer readers: before the first digit blanks and '+'
// are skipped and '-' makes the value negative; after it, the text may hold
// only blanks. Digits go to `take`, which says false on overflow. Nothing at
// or past `end` is read.
template <class Take> bool ScanSigned(const char *t, int end, bool &negative, bool &sawDigit, Take take)
{
    negative = false;
    sawDigit = false;
    for (int i = 0; i < end; ++i) {
        char c = t[i];
        if (STRING::IsDigit(c)) {
            if (!take(c))
                return false;
            sawDigit = true;
        } else if (sawDigit) {
            return BlankUpTo(t, i, end);
        } else if (c == '-') {
            negative = true;
        } else if (c != ' ' && c != '+') {
            return false;
        }
    }
    return true;
}

} // namespace

// c is appended while it fits into the capacity (the append that never needs
// to grow); otherwise it is dropped and ok becomes false. The zero character
// never fits into a text.
void STRING::AppendIfRoom(char c, bool &ok)
{
    if (c != 0 && length + 1 < capacity)
        *this += c;
    else
        ok = false;
}

bool STRING::FromNumber(uint16_t magnitude, INTEGER width, bool negative, INTEGER base, bool zeroFill)
{
    return WriteNumber(magnitude, width, negative, base, zeroFill);
}

bool STRING::FromUnsigned(uint16_t value, INTEGER width, INTEGER base, bool zeroFill)
{
    return FromNumber(value, width, false, base, zeroFill);
}

// -32768 is written whole: its magnitude is taken as an unsigned 16-bit value.
bool STRING::FromInteger(INTEGER value, INTEGER width, INTEGER base, bool zeroFill)
{
    uint16_t magnitude = static_cast<uint16_t>(value < 0 ? 0u - static_cast<uint16_t>(value) : value);
    return FromNumber(magnitude, width, value < 0, base, zeroFill);
}

// Every character is read: the digits, then only blanks; any other character
// before the first digit is skipped. " 12 " => 12, "x12" => 12, "12a" => false.
// out holds the digits read so far when the result is false.
bool STRING::ToUnsigned(uint16_t &out) const
{
    out = 0;
    bool sawDigit = false;
    for (int i = 0; i < length; ++i) {
        char c = text[i];
        if (IsDigit(c)) {
            if (out > 6553 || (out == 6553 && c >= '6'))
                return false;
            out = static_cast<uint16_t>(out * 10 + (c - '0'));
            sawDigit = true;
        } else if (sawDigit) {
            return IsBlankFrom(text, static_cast<INTEGER>(i));
        }
    }
    return sawDigit;
}

// "-32768" and "+ 12" are read; "32768", "\t5" and "1 2" are not.
bool STRING::ToInteger(INTEGER &out) const
{
    int value = 0;
    bool negative = false;
    bool sawDigit = false;
    bool fine = ScanSigned(text, length, negative, sawDigit, [&](char c) {
        if (value > 3276 || (value == 3276 && c >= (negative ? '9' : '8')))
            return false;
        value = value * 10 + (c - '0');
        return true;
    });
    if (!fine)
        return false;
    out = static_cast<INTEGER>(negative ? -value : value);
    return sawDigit;
}

namespace {

// The 32-bit reader over a buffer of `capacity` bytes, up to its first zero
// and never into its last byte. Same rule as the other readers: before the
// first digit blanks and '+' are skipped and '-' makes the value negative;
// after the digits only blanks. Signs and blanks alone give 0 and false; any
// other text leaves out alone.
__attribute__((noinline)) bool ReadLong(const char *t, INTEGER capacity, int32_t &out)
{
    const char *const end = t + (capacity > 0 ? capacity - 1 : 0);
    auto at = [&](const char *p) { return p < end ? *p : 0; };
    auto digitAt = [&](const char *p) { return static_cast<unsigned>(static_cast<unsigned char>(at(p))) - '0'; };
    bool negative = false;
    for (;; ++t) {
        const char c = at(t);
        if (STRING::IsDigit(c))
            break;
        if (c == 0) {
            out = 0;
            return false;
        }
        if (c == '-')
            negative = true;
        else if (c != ' ' && c != '+')
            return false;
    }
    // 214748364 tens and this last digit at most: 2147483647, or 2147483648 negated.
    const unsigned lastDigit = negative ? 8 : 7;
    uint32_t value = 0;
    for (;; ++t) {
        const unsigned digit = digitAt(t);
        if (digit > 9)
            break;
        if (value >= 214748364u && (value > 214748364u || digit > lastDigit))
            return false;
        value = value * 10u + digit;
    }
    for (char c; (c = at(t)) != 0; ++t)
        if (!STRING::IsBlankChar(c))
            return false;
    out = static_cast<int32_t>(negative ? 0u - value : value);
    return true;
}

} // namespace

// The common text, a '-' or none and then only digits up to the terminator
// where the length says, is read here in one short pass. Every other text
// goes to the reader of the whole rule, which starts again from the first
// character.
bool STRING::ToLong(int32_t &out) const
{
    if (length >= capacity || text[length] != 0)
        return ReadLong(text, capacity, out);
    const char *t = text;
    const bool negative = *t == '-';
    if (negative)
        ++t;
    unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*t)) - '0';
    if (digit > 9)
        return ReadLong(text, capacity, out);
    // 214748364 tens and this last digit at most: 2147483647, or 2147483648 negated.
    const unsigned lastDigit = negative ? 8 : 7;
    uint32_t value = digit;
    while ((digit = static_cast<unsigned>(static_cast<unsigned char>(*++t)) - '0') <= 9) {
        if (value >= 214748364u && (value > 214748364u || digit > lastDigit))
            return false;
        value = value * 10u + digit;
    }
    if (*t != 0)
        return ReadLong(text, capacity, out);
    out = static_cast<int32_t>(negative ? 0u - value : value);
    return true;
}
