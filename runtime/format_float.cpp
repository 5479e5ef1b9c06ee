// printf's floating-point conversions. A finite value is first turned into
// its exact decimal digits (a double has at most 767 significant ones), then
// rounded half to even at the digit the conversion asks for, so the text is
// correctly rounded for any precision. %a takes the same path with the
// mantissa's hexadecimal digits.
#include "bignum.h"
#include "format_parts.h"

namespace rt {

namespace {

// value = d[0].d[1]d[2]... * radix^exponent (2^exponent for hexadecimal
// digits), each digit a number below the radix; digits past count are zeros,
// count is 0 for the value zero.
struct Digits {
    unsigned char digit[Bignum::kBits * 30103 / 100000 + 6];
    int count;
    int exponent;

    unsigned At(int index) const { return index >= 0 && index < count ? digit[index] : 0; }
    void Trim()
    {
        while (count > 0 && digit[count - 1] == 0)
            --count;
    }
};

// The exact decimal digits of mantissa * 2^exponent. False when they would
// not fit a Bignum (only a long double far outside a double's range).
__attribute__((noinline)) bool Expand(uint64_t mantissa, int exponent, Digits &digits)
{
    digits.count = 0;
    digits.exponent = 0;
    if (mantissa == 0)
        return true;
    while ((mantissa & 1u) == 0) {
        mantissa >>= 1;
        ++exponent;
    }
    // mantissa * 2^-k is mantissa * 5^k / 10^k; log2(5) < 2.3220.
    int fives = exponent < 0 ? -exponent : 0;
    long bits = BitLength(mantissa) + (exponent > 0 ? exponent : fives * 23220L / 10000 + 1);
    if (bits > Bignum::kBits)
        return false;
    Bignum number;
    number.Set(mantissa);
    if (exponent > 0)
        number.ShiftLeft(exponent);
    else
        number.MultiplyByPowerOfFive(fives);

    int room = static_cast<int>(sizeof digits.digit);
    int at = room;
    while (!number.IsZero()) {
        unsigned group = number.Divide(10000);
        bool top = number.IsZero();  // no leading zeros from the last group
        for (int i = 0; i < 4 && (!top || group != 0); ++i, group /= 10)
            digits.digit[--at] = static_cast<unsigned char>(group % 10);
    }
    digits.count = room - at;
    digits.exponent = digits.count - 1 - fives;
    for (int i = 0; i < digits.count; ++i)
        digits.digit[i] = digits.digit[at + i];
    digits.Trim();
    return true;
}

// The hexadecimal digits of %a: one before the point (a double's integer
// bit, a long double's top four bits), the rest after it.
void HexDigits(const FloatingValue &value, Digits &digits)
{
    int leadBits = value.mantissaBits == 64 ? 4 : 1;
    uint64_t mantissa = value.mantissa;
    digits.count = 0;
    digits.exponent = value.exponent + value.mantissaBits - leadBits;
    if (mantissa == 0)
        digits.exponent = 0;
    digits.digit[digits.count++] = static_cast<unsigned char>(mantissa >> (value.mantissaBits - leadBits));
    mantissa <<= 64 - value.mantissaBits + leadBits;
    for (int i = (value.mantissaBits - leadBits) / 4; i > 0; --i, mantissa <<= 4)
        digits.digit[digits.count++] = static_cast<unsigned char>(mantissa >> 60);
    digits.Trim();
}

// Keeps the first keep digits, rounding half to even; a carry out of the
// first digit moves the exponent by one digit's worth.
void Round(Digits &digits, int keep, unsigned radix)
{
    if (keep >= digits.count)
        return;
    if (keep < 0) {
        digits.count = 0;
        return;
    }
    unsigned next = digits.digit[keep];
    unsigned half = radix / 2;
    bool up = next > half || (next == half && (digits.count > keep + 1 || (keep > 0 && (digits.digit[keep - 1] & 1u))));
    digits.count = keep;
    if (!up) {
        digits.Trim();
        return;
    }
    int last = keep - 1;
    while (last >= 0 && digits.digit[last] == radix - 1)
        digits.digit[last--] = 0;
    if (last < 0) {
        last = 0;
        digits.digit[0] = 0;
        digits.exponent += radix == 16 ? 4 : 1;
    }
    ++digits.digit[last];
    digits.count = last + 1;
}

// Writes the digits with fraction digits after the point (fewer when
// trailing zeros are stripped): fixed when letter is 0, else one digit before
// the point and the exponent after the letter, with at least two digits for
// a decimal one.
void WriteDigits(FormatWriter &writer, const FormatSpec &spec, const char *prefix, const Digits &digits,
                 int fraction, bool strip, char letter)
{
    bool upper = spec.conversion >= 'A' && spec.conversion <= 'Z';
    const char *digitSet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    int top = letter != 0 ? 0 : digits.exponent;  // the power of the first digit written
    if (strip && fraction > digits.count - 1 - top)
        fraction = digits.count - 1 - top > 0 ? digits.count - 1 - top : 0;
    bool point = fraction > 0 || spec.alternate;
    int whole = top >= 0 ? top + 1 : 1;

    char exponentText[12];
    char *end = exponentText + sizeof exponentText;
    char *start = end;
    if (letter != 0) {
        int exponent = digits.exponent;
        start = DigitsOf(exponent < 0 ? 0u - static_cast<unsigned>(exponent) : static_cast<unsigned>(exponent), 10,
                         false, end);
        if (letter != 'p' && end - start < 2)
            *--start = '0';
        *--start = exponent < 0 ? '-' : '+';
        *--start = upper ? static_cast<char>(letter - 0x20) : letter;
    }
    int exponentLength = static_cast<int>(end - start);
    int owed = writer.OpenField(spec, prefix, whole + (point ? 1 : 0) + fraction + exponentLength, true);
    for (int power = whole - 1; power >= -fraction; --power) {
        writer.Put(digitSet[digits.At(top - power)]);
        if (power == 0 && point)
            writer.Put('.');
    }
    writer.Text(start, exponentLength);
    writer.Repeat(' ', owed);
}

} // namespace

void FormatFloating(FormatWriter &writer, const FormatSpec &spec, const FloatingValue &value)
{
    char kind = static_cast<char>(spec.conversion | 0x20);
    char prefix[4] = {static_cast<char>(value.negative ? '-' : spec.plus ? '+' : spec.space ? ' ' : 0), 0};
    bool finite = value.kind == FloatingValue::kFinite;
    bool infinite = value.kind == FloatingValue::kInfinite;
    Digits digits;
    if (finite && kind == 'a') {
        HexDigits(value, digits);
    } else if (finite && !Expand(value.mantissa, value.exponent, digits)) {
        // Beyond what a double can hold, where the nearest double lies.
        infinite = value.exponent > 0;
        finite = !infinite;
    }
    if (!finite) {
        bool upper = spec.conversion >= 'A' && spec.conversion <= 'Z';
        const char *text = infinite ? (upper ? "INF" : "inf") : (upper ? "NAN" : "nan");
        int owed = writer.OpenField(spec, prefix, 3, false);
        writer.Text(text, 3);
        writer.Repeat(' ', owed);
        return;
    }
    int precision = spec.precision < 0 ? 6 : spec.precision;
    if (kind == 'a') {
        char *p = prefix + (prefix[0] != 0 ? 1 : 0);
        p[0] = '0';
        p[1] = spec.conversion == 'A' ? 'X' : 'x';
        if (spec.precision >= 0)
            Round(digits, precision + 1, 16);
        WriteDigits(writer, spec, prefix, digits, spec.precision < 0 ? 16 : precision, spec.precision < 0, 'p');
    } else if (kind == 'f') {
        Round(digits, digits.exponent + 1 + precision, 10);
        WriteDigits(writer, spec, prefix, digits, precision, false, 0);
    } else if (kind == 'e') {
        Round(digits, precision + 1, 10);
        WriteDigits(writer, spec, prefix, digits, precision, false, 'e');
    } else {
        int significant = precision == 0 ? 1 : precision;
        int unrounded = digits.exponent;
        Round(digits, significant, 10);
        int exponent = digits.exponent;
        bool strip = !spec.alternate;
        if (exponent < significant && exponent >= -4) {
            WriteDigits(writer, spec, prefix, digits, significant - 1 - exponent, strip, 0);
        } else {
            // When rounding carries a value out of the fixed layout (999.6 at
            // %#.3g), the fixed layout's fraction digits are kept: "1.e+03".
            bool carriedOut = unrounded < significant && unrounded >= -4;
            WriteDigits(writer, spec, prefix, digits, carriedOut ? 0 : significant - 1, strip, 'e');
        }
    }
}

} // namespace rt
