// Truth values as "True" and "False", and the base-32 forms of 32-bit values.
#include "DosString.h"

namespace {

const char kBase32Digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
const int kBase32Places = 7;

// The digit a character stands for, case folded; -1 when it is none.
int Base32Value(char c)
{
    c = doskit::ascii::ToUpper(c);
    for (int k = 0; k < 32; ++k) {
        if (kBase32Digits[k] == c)
            return k;
    }
    return -1;
}

} // namespace

STRING &STRING::FromBoolean(bool value)
{
    *this = value ? TrueString() : FalseString();
    return *this;
}

// "TRUE" => true, "false" => false; " True" and "yes" => false, out untouched.
bool STRING::ToBoolean(bool &out) const
{
    if (*this == TrueString()) {
        out = true;
        return true;
    }
    if (*this == FalseString()) {
        out = false;
        return true;
    }
    return false;
}

// Always seven digits: 0 => "0000000", 32 => "0000010", 4294967295 => "3VVVVVV".
STRING &STRING::FromBase32(uint32_t value)
{
    char digits[kBase32Places + 1];
    for (int i = kBase32Places - 1; i >= 0; --i) {
        digits[i] = kBase32Digits[value % 32u];
        value >>= 5;
    }
    digits[kBase32Places] = 0;
    return *this = digits;
}

// Counts up by one with carry, the last character lowest: "1V" => "20",
// "VV" => "000", "" => "0", "a" => "B". A character that is no digit (a blank,
// a tab, 'W' to 'Z') counts as V: it becomes '0' and carries.
STRING &STRING::NextBase32()
{
    for (int i = length - 1; i >= 0; --i) {
        int k = Base32Value(text[i]);
        if (k >= 0 && k < 31) {
            text[i] = kBase32Digits[k + 1];
            return *this;
        }
        text[i] = '0';
    }
    return *this += '0';
}
