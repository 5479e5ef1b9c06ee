// Integers as text: the formatters for 16-bit and 32-bit values in bases 2 to
// 16 inside a field, and the readers of decimal text.
#include "DosString.h"

namespace {

const char kDigits[] = "0123456789ABCDEF";

bool IsValidBase(INTEGER base) { return base >= 2 && base <= 16; }

// Writes the digits from the lowest place up (32 at most, for base 2) and
// gives their count. Base 10 gets its own copy: a constant divisor is a
// multiplication.
template <uint32_t kRadix = 0> int LowDigitsFirst(uint32_t magnitude, uint32_t radix, char *out)
{
    const uint32_t r = kRadix != 0 ? kRadix : radix;
    int digits = 0;
    do {
        out[digits++] = kDigits[magnitude % r];
        magnitude /= r;
    } while (magnitude != 0);
    return digits;
}

template <uint32_t kRadix> int LowDigitsFirst(uint32_t magnitude, char *out)
{
    return LowDigitsFirst<kRadix>(magnitude, kRadix, out);
}

// The layout shared by every integer formatter: fill, sign, the digits from
// the leading place down, then the blanks of a left-aligned field.
// 255, width 4, base 16 => "00FF"; -42, width 6, base 10 => "   -42".
bool WriteNumber(STRING &s, uint32_t magnitude, INTEGER width, bool negative, INTEGER base, bool zeroFill)
{
    s.Clear();
    bool ok = true;
    if (!IsValidBase(base))
        return false;
    char reversed[32];
    int digits = base == 10 ? LowDigitsFirst<10>(magnitude, reversed)
                            : LowDigitsFirst(magnitude, static_cast<uint32_t>(base), reversed);
    int size = digits + (negative ? 1 : 0);
    char fill = (base == 10 && !zeroFill) ? ' ' : '0';
    for (int i = size; i < width && ok; ++i)
        s.AppendIfRoom(fill, ok);
    if (negative)
        s.AppendIfRoom('-', ok);
    while (digits > 0 && ok)
        s.AppendIfRoom(reversed[--digits], ok);
    while (s.Length() < -width && ok)
        s.AppendIfRoom(' ', ok);
    return ok;
}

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
    return WriteNumber(*this, magnitude, width, negative, base, zeroFill);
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

// -2147483648 is written whole, its magnitude taken as unsigned 32-bit.
bool STRING::FromLong(int32_t value, INTEGER width, INTEGER base, bool zeroFill)
{
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    return WriteNumber(*this, magnitude, width, value < 0, base, zeroFill);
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

// Reads up to the terminating zero, as far as the buffer goes.
bool STRING::ToLong(int32_t &out) const
{
    int end = 0;
    while (end < capacity - 1 && text[end] != 0)
        ++end;
    uint32_t value = 0;
    bool negative = false;
    bool sawDigit = false;
    bool fine = ScanSigned(text, end, negative, sawDigit, [&](char c) {
        if (value > 214748364u || (value == 214748364u && c >= (negative ? '9' : '8')))
            return false;
        value = value * 10u + static_cast<uint32_t>(c - '0');
        return true;
    });
    if (!fine)
        return false;
    out = static_cast<int32_t>(negative ? 0u - value : value);
    return sawDigit;
}
