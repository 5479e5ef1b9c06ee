// Reals as text with a fixed number of decimals, and the decimal separator.
// Every intermediate value is a double, so both targets give the same digits.
#include "DosString.h"

#include "platform/crt.h"

namespace {

char decimalPoint = 0;

// Until SetDecimalPoint has run the separator is the zero character, which a
// text cannot hold; the conversions then use '.', the separator it sets.
char Separator() { return decimalPoint != 0 ? decimalPoint : '.'; }

// Read from the bits: x87 comparisons with NaN are not to be trusted everywhere.
bool IsFinite(double value)
{
    uint32_t words[2];
    memcpy(words, &value, sizeof words);
    return (words[1] & 0x7FF00000u) != 0x7FF00000u;
}

} // namespace

void STRING::SetDecimalPoint() { decimalPoint = '.'; }

char STRING::DecimalPoint() { return decimalPoint; }

// Rounds half a unit of the last decimal away from zero and right-aligns in a
// positive width, left-aligns in a negative one; the separator ends the text
// when decimals is 0. 123.456, width 8, 1 decimal => "   123.5"; -2.5, 0, 0 => "-3.".
// An infinite or NaN value, or negative decimals, give false with the text empty.
bool STRING::FromReal(double value, INTEGER width, INTEGER decimals)
{
    Clear();
    if (!IsFinite(value) || decimals < 0)
        return false;
    bool ok = true;
    bool negative = value < 0;
    if (negative)
        value = -value;
    value += pow(10.0, -(decimals + 1.0)) * 5.0;
    int places = 1;
    while (value >= 10.0) {
        value /= 10.0;
        ++places;
    }
    // Positions count from 1 within the number, the sign included.
    int separatorAt = places + 1 + (negative ? 1 : 0);
    int size = separatorAt + decimals;
    for (int i = size; i < width && ok; ++i)
        AppendIfRoom(' ', ok);
    int position = 1;
    if (negative) {
        AppendIfRoom('-', ok);
        ++position;
    }
    const char separator = Separator();
    while (position <= size && ok) {
        int digit = static_cast<int>(value);
        AppendIfRoom(static_cast<char>('0' + digit), ok);
        value = (value - digit) * 10.0;
        if (++position == separatorAt) {
            AppendIfRoom(separator, ok);
            ++position;
        }
    }
    while (length < -width && ok)
        AppendIfRoom(' ', ok);
    return ok;
}

// Decimal text with an optional fraction and no exponent: "-.5" => -0.5,
// "." => 0.0, "1.2.3" and "1e5" => false. out is written only on success,
// or set to 0 when the text holds no digit.
bool STRING::ToReal(double &out) const
{
    const char separator = Separator();
    double value = 0.0;
    double scale = 10.0;
    bool inFraction = false;
    bool negative = false;
    bool sawDigit = false;
    for (int i = 0; i < length; ++i) {
        char c = text[i];
        if (IsDigit(c)) {
            if (inFraction) {
                value = value + (c - '0') / scale;
                scale = scale * 10.0;
            } else {
                value = value * 10.0 + c - 48.0;
            }
            sawDigit = true;
        } else if (c == separator) {
            if (inFraction)
                return false;
            inFraction = true;
            sawDigit = true;
        } else if (sawDigit) {
            if (!IsBlankFrom(text, static_cast<INTEGER>(i)))
                return false;
            break;
        } else if (c == '-') {
            negative = true;
        } else if (c != ' ' && c != '+') {
            return false;
        }
    }
    out = negative ? -value : value;
    return sawDigit;
}
