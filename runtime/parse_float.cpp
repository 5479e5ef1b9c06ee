// ParseFloating. A decimal number is held exactly, as its first 800
// significant digits and whether any digit after them is not zero (no
// halfway point between two doubles needs more than 768), then divided or
// multiplied out with a Bignum to 64 correct bits and a sticky bit, which
// are rounded once to the format's precision.
#include "parse_float.h"

#include "bignum.h"
#include "platform/Ascii.h"

namespace rt {

namespace {

const int kMaxDigits = 800;
// Exponents beyond this are as good as infinite; the limit keeps the sums
// below from overflowing.
const long kExponentLimit = 100000;

// The layout of a binary format.
struct BinaryFormat {
    int mantissaBits;  // with the integer bit
    int bias;
};

const BinaryFormat kDouble = {53, 1023};
const BinaryFormat kSingle = {24, 127};

// Reads within limit characters; past them it sees zeros.
class Cursor {
public:
    Cursor(const char *text, size_t limit) : at_(text), left_(limit) {}

    char Peek(size_t ahead = 0) const { return ahead < left_ ? at_[ahead] : 0; }
    // Takes the word (compared ignoring case) when it comes next.
    bool Take(const char *word)
    {
        size_t n = 0;
        for (; word[n] != 0; ++n) {
            if ((Peek(n) | 0x20) != word[n])
                return false;
        }
        at_ += n;
        left_ -= n;
        return true;
    }
    void Skip()
    {
        ++at_;
        --left_;
    }
    const char *At() const { return at_; }
    void Restore(const char *at)
    {
        left_ += static_cast<size_t>(at_ - at);
        at_ = at;
    }

private:
    const char *at_;
    size_t left_;
};

using doskit::ascii::HexValue;
using doskit::ascii::IsDigit;

// Whether (mantissa + a little more when sticky) * 2^exponent, rounded to
// the format's precision with no lower bound on the exponent, is below the
// smallest normal number: the underflow test of an inexact result.
bool TinyAfterRounding(uint64_t mantissa, int exponent, bool sticky, const BinaryFormat &format)
{
    int length = BitLength(mantissa);
    int top = length - 1 + exponent;
    int smallestNormal = 1 - format.bias;
    if (top != smallestNormal - 1)
        return top < smallestNormal;
    // Just below the smallest normal: rounding up may carry into it.
    int shift = length - format.mantissaBits;
    if (shift <= 0)
        return true;
    uint64_t kept = mantissa >> shift;
    uint64_t half = uint64_t(1) << (shift - 1);
    bool above = (mantissa & (half - 1u)) != 0 || sticky;
    if ((mantissa & half) != 0 && (above || (kept & 1u) != 0))
        ++kept;
    return kept >> format.mantissaBits == 0;
}

// Rounds (mantissa + a little more when sticky) * 2^exponent half to even
// into the format. => its bits, without the sign; outOfRange is set when the
// result overflowed to infinity or underflowed (inexact and tiny, as the
// host's C library judges it).
uint64_t Round(uint64_t mantissa, int exponent, bool sticky, const BinaryFormat &format, bool &outOfRange)
{
    if (mantissa == 0)
        return 0;
    int precision = format.mantissaBits;
    int top = BitLength(mantissa) - 1 + exponent;
    int lowest = 1 - format.bias - (precision - 1);  // the unit of the smallest subnormal
    int unit = top - (precision - 1) > lowest ? top - (precision - 1) : lowest;
    int shift = unit - exponent;
    uint64_t kept = mantissa;
    bool inexact = sticky;
    if (shift > 64) {
        kept = 0;  // below half the smallest subnormal
        inexact = true;
    } else if (shift > 0) {
        uint64_t half = uint64_t(1) << (shift - 1);
        bool above = (mantissa & (half - 1u)) != 0 || sticky;
        inexact = above || (mantissa & half) != 0;
        kept = shift == 64 ? 0 : mantissa >> shift;
        if ((mantissa & half) != 0 && (above || (kept & 1u) != 0))
            ++kept;
    } else {
        kept <<= -shift;
    }
    uint64_t implicit = uint64_t(1) << (precision - 1);
    if (kept >> precision != 0) {  // rounding carried into a new bit
        kept >>= 1;
        ++unit;
    }
    int biased = kept >= implicit ? unit + (precision - 1) + format.bias : 0;
    if (biased >= 2 * format.bias + 1) {
        outOfRange = true;
        return static_cast<uint64_t>(2 * format.bias + 1) << (precision - 1);
    }
    if (inexact && TinyAfterRounding(mantissa, exponent, sticky, format))
        outOfRange = true;
    return (static_cast<uint64_t>(biased) << (precision - 1)) | (kept & (implicit - 1u));
}

// The top 64 bits of number as mantissa * 2^exponent, sticky set when a bit
// below them is.
void TopBits(const Bignum &number, uint64_t &mantissa, int &exponent, bool &sticky)
{
    int length = number.BitLength();
    exponent = length > 64 ? length - 64 : 0;
    mantissa = 0;
    for (int bit = length - 1; bit >= exponent; --bit)
        mantissa = (mantissa << 1) | (number.Bit(bit) ? 1u : 0u);
    sticky = sticky || number.AnyBitBelow(exponent);
}

// digits * 10^exponent10 (plus a little when sticky) rounded into the format.
uint64_t FromDecimal(const Bignum &digits, int count, long exponent10, bool sticky, const BinaryFormat &format,
                     bool &outOfRange)
{
    long position = count + exponent10;  // the value lies below 10^position
    if (count == 0)
        return 0;
    if (position < -330 || position > 310) {
        outOfRange = true;
        return position > 0 ? static_cast<uint64_t>(2 * format.bias + 1) << (format.mantissaBits - 1) : 0;
    }
    uint64_t mantissa;
    int exponent;
    if (format.mantissaBits == 53 && !sticky && exponent10 >= -22 && exponent10 <= 22 && digits.BitLength() <= 53) {
        // The digits and the power of ten are both exact doubles, so one
        // multiplication or division rounds correctly (the x87 rounds to 53
        // bits too), and most texts end here.
        TopBits(digits, mantissa, exponent, sticky);
        double value = static_cast<double>(static_cast<int64_t>(mantissa));
        double power = 1.0;
        for (long i = exponent10 < 0 ? -exponent10 : exponent10; i > 0; --i)
            power *= 10.0;
        value = exponent10 < 0 ? value / power : value * power;
        __builtin_memcpy(&mantissa, &value, sizeof mantissa);
        return mantissa;
    }
    Bignum numerator = digits;
    if (exponent10 >= 0) {
        numerator.MultiplyByPowerOfFive(static_cast<int>(exponent10));
        numerator.ShiftLeft(static_cast<int>(exponent10));
        TopBits(numerator, mantissa, exponent, sticky);
        return Round(mantissa, exponent, sticky, format, outOfRange);
    }
    // digits / 10^k = digits * 2^s / 5^k * 2^(-s-k); s is chosen for a
    // quotient of 63 or 64 bits, found one bit at a time.
    int fives = static_cast<int>(-exponent10);
    Bignum divisor;
    divisor.Set(1);
    divisor.MultiplyByPowerOfFive(fives);
    int scale = 63 + divisor.BitLength() - numerator.BitLength();
    if (scale > 0)
        numerator.ShiftLeft(scale);
    else
        divisor.ShiftLeft(-scale);
    divisor.ShiftLeft(63);
    mantissa = 0;
    for (int bit = 0; bit < 64; ++bit) {
        mantissa <<= 1;
        if (numerator.Compare(divisor) >= 0) {
            numerator.Subtract(divisor);
            mantissa |= 1u;
        }
        divisor.ShiftRightOne();
    }
    return Round(mantissa, -scale - fives, sticky || !numerator.IsZero(), format, outOfRange);
}

// An optional sign and decimal digits after an exponent letter; the cursor
// stays before the letter when no digit follows.
long ReadExponent(Cursor &in)
{
    const char *letter = in.At();
    in.Skip();
    bool negative = in.Peek() == '-';
    if (in.Peek() == '-' || in.Peek() == '+')
        in.Skip();
    if (!IsDigit(in.Peek())) {
        in.Restore(letter);
        return 0;
    }
    long value = 0;
    for (; IsDigit(in.Peek()); in.Skip()) {
        if (value < kExponentLimit)
            value = value * 10 + (in.Peek() - '0');
    }
    return negative ? -value : value;
}

// The digits after "0x", when at least one hexadecimal digit is there.
bool ReadHexadecimal(Cursor &in, const BinaryFormat &format, uint64_t &bits, bool &outOfRange)
{
    uint64_t mantissa = 0;
    long exponent = 0;
    bool sticky = false;
    bool any = false;
    bool point = false;
    for (;; in.Skip()) {
        char c = in.Peek();
        int value = HexValue(c);
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (value < 0)
            break;
        any = true;
        if (mantissa >> 60 == 0) {
            mantissa = (mantissa << 4) | static_cast<unsigned>(value);
            exponent -= point ? 4 : 0;
        } else {
            sticky = sticky || value != 0;
            exponent += point ? 0 : 4;
        }
    }
    if (!any)
        return false;
    if ((in.Peek() | 0x20) == 'p')
        exponent += ReadExponent(in);
    if (exponent > kExponentLimit)
        exponent = kExponentLimit;
    if (exponent < -kExponentLimit)
        exponent = -kExponentLimit;
    bits = Round(mantissa, static_cast<int>(exponent), sticky, format, outOfRange);
    return true;
}

// The payload of nan(chars): chars read as an unsigned number in C's
// notation (0x hexadecimal, 0 octal, else decimal), or 0 when they are not.
uint64_t NanPayload(const char *from, const char *to)
{
    unsigned base = 10;
    if (to - from > 1 && from[0] == '0') {
        base = (from[1] | 0x20) == 'x' ? 16 : 8;
        from += base == 16 ? 2 : 1;
    }
    uint64_t value = 0;
    bool fits = true;
    for (; from < to; ++from) {
        int digit = HexValue(*from);
        if (digit < 0 || static_cast<unsigned>(digit) >= base)
            return 0;
        fits = AppendDigit(value, base, static_cast<unsigned>(digit)) && fits;
    }
    return fits ? value : ~uint64_t(0);
}

} // namespace

bool AppendDigit(uint64_t &value, unsigned base, unsigned digit)
{
    uint64_t low = (value & 0xFFFFFFFFu) * base + digit;
    uint64_t high = (value >> 32) * base + (low >> 32);
    value = (high << 32) | (low & 0xFFFFFFFFu);
    return (high >> 32) == 0;
}

uint64_t ParseFloating(const char *text, size_t limit, bool single, const char **end, bool *outOfRange)
{
    bool range = false;
    if (outOfRange != nullptr)
        *outOfRange = false;
    const BinaryFormat &format = single ? kSingle : kDouble;
    uint64_t signBit = uint64_t(1) << (single ? 31 : 63);
    uint64_t infinity = static_cast<uint64_t>(2 * format.bias + 1) << (format.mantissaBits - 1);
    Cursor in(text, limit);
    while (in.Peek() == ' ' || (in.Peek() >= '\t' && in.Peek() <= '\r'))
        in.Skip();
    bool negative = in.Peek() == '-';
    if (in.Peek() == '-' || in.Peek() == '+')
        in.Skip();

    uint64_t bits = 0;
    if (in.Take("inf")) {
        in.Take("inity");
        bits = infinity;
    } else if (in.Take("nan")) {
        bits = infinity | (uint64_t(1) << (format.mantissaBits - 2));
        const char *open = in.At();
        if (in.Peek() == '(') {
            in.Skip();
            char c;
            while (c = in.Peek(), IsDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '_')
                in.Skip();
            if (in.Peek() == ')') {
                uint64_t payloadMask = (uint64_t(1) << (format.mantissaBits - 2)) - 1u;
                bits |= NanPayload(open + 1, in.At()) & payloadMask;
                in.Skip();
            } else {
                in.Restore(open);
            }
        }
    } else if (in.Peek() == '0' && (in.Peek(1) | 0x20) == 'x') {
        in.Skip();
        const char *afterZero = in.At();
        in.Skip();
        if (!ReadHexadecimal(in, format, bits, range))
            in.Restore(afterZero);  // just the 0
    } else {
        Bignum digits;
        int count = 0;  // significant digits kept in digits
        long exponent10 = 0;
        bool sticky = false;
        bool any = false;
        bool point = false;
        for (;; in.Skip()) {
            char c = in.Peek();
            if (c == '.' && !point) {
                point = true;
                continue;
            }
            if (!IsDigit(c))
                break;
            any = true;
            if (count == 0 && c == '0') {
                exponent10 -= point ? 1 : 0;  // a leading zero
            } else if (count < kMaxDigits) {
                digits.MultiplyAdd(10, static_cast<unsigned>(c - '0'));
                ++count;
                exponent10 -= point ? 1 : 0;
            } else {
                sticky = sticky || c != '0';
                exponent10 += point ? 0 : 1;
            }
        }
        if (!any) {
            *end = text;
            return 0;
        }
        if ((in.Peek() | 0x20) == 'e')
            exponent10 += ReadExponent(in);
        bits = FromDecimal(digits, count, exponent10, sticky, format, range);
    }
    *end = in.At();
    if (outOfRange != nullptr)
        *outOfRange = range;
    return negative ? bits | signBit : bits;
}

} // namespace rt
