// The conversions of STRING: numbers, reals, truth values and base 32, each
// against a model written from the rules, on owned strings and lent buffers
// with guard bytes, plus round trips through text.
#include "support/Check.h"
#include "support/Held.h"
#include "support/Input.h"

#include "strings/DosString.h"

#include <math.h>
#include <string.h>

#include <string>

using doskit_fuzz::Held;
using doskit_fuzz::Input;
using doskit_fuzz::MakeHeld;
using doskit_fuzz::Show;

namespace {

// Runs one STRING conversion per step, chosen by the input, and compares its text, value and
// result with a model computed apart from it. Formatter steps build the whole text in IntegerForm
// or RealForm, cut it with Fit and hand it to ExpectFormatted. Reader steps first load a text from
// ReaderText, then parse what the string really holds with a second reader. Steps share nothing
// but the input stream and the decimal point, which is set once before the first input.
const char kDigits[] = "0123456789ABCDEF";

// What a formatter leaves: the characters of the whole form that fit the
// capacity, and whether all did.
struct Formatted {
    std::string text;
    bool ok;
};

Formatted Fit(const std::string &whole, int capacity)
{
    // The capacity counts the terminator, so capacity 5 leaves room for four characters; 0 and 1
    // both leave none.
    size_t room = capacity > 0 ? static_cast<size_t>(capacity - 1) : 0;
    if (whole.size() <= room)
        return Formatted{whole, true};
    return Formatted{whole.substr(0, room), false};
}

// Field, fill, sign, digits and left-alignment blanks, as the integer
// formatters lay them out.
std::string IntegerForm(uint32_t magnitude, int width, bool negative, int base, bool zeroFill)
{
    std::string digits;
    // Testing after the division makes zero come out as "0" rather than as no digits at all.
    do {
        digits.insert(digits.begin(), kDigits[magnitude % static_cast<uint32_t>(base)]);
        magnitude /= static_cast<uint32_t>(base);
    } while (magnitude != 0);
    std::string number = (negative ? "-" : "") + digits;
    std::string out;
    // Blanks fill the field only in base 10 without zeroFill; the other bases get zeros either
    // way. The fill goes before the sign, so -42 in width 6 with zeroFill is "000-42".
    char fill = (base == 10 && !zeroFill) ? ' ' : '0';
    if (width > static_cast<int>(number.size()))
        out.assign(static_cast<size_t>(width) - number.size(), fill);
    out += number;
    // A negative width aligns left: -5 turns "42" into "42" and three blanks, whatever the base.
    if (-width > static_cast<int>(out.size()))
        out.append(static_cast<size_t>(-width) - out.size(), ' ');
    return out;
}

// The real formatter's steps, in doubles as the rules give them.
std::string RealForm(double value, int width, int decimals)
{
    bool negative = value < 0;
    if (negative)
        value = -value;
    // Adds half a unit of the last decimal kept, 0.005 for two decimals, so that cutting off the
    // later digits rounds. The sign is already off, so negative values round away from zero in the
    // same way.
    value += pow(10.0, -(decimals + 1.0)) * 5.0;
    int places = 1;
    while (value >= 10.0) {
        value /= 10.0;
        ++places;
    }
    // The point's position counted from 1, sign included; size is then the length of the whole
    // number. For -7 without decimals both are 3, and the text is "-7.", with the point kept.
    int separatorAt = places + 1 + (negative ? 1 : 0);
    int size = separatorAt + decimals;
    std::string out;
    if (width > size)
        out.assign(static_cast<size_t>(width - size), ' ');
    int position = 1;
    if (negative) {
        out += '-';
        ++position;
    }
    while (position <= size) {
        int digit = static_cast<int>(value);
        out += static_cast<char>('0' + digit);
        value = (value - digit) * 10.0;
        if (++position == separatorAt) {
            out += '.';
            ++position;
        }
    }
    if (-width > static_cast<int>(out.size()))
        out.append(static_cast<size_t>(-width) - out.size(), ' ');
    return out;
}

bool Blank(char c) { return c == ' ' || c == '\t'; }
// Tabs pass here, after a number, but the signed and real readers refuse them before one: "5" and
// a tab is good, a tab and "5" is not.
bool BlankFrom(const std::string &t, size_t from)
{
    for (size_t i = from; i < t.size(); ++i) {
        if (!Blank(t[i]))
            return false;
    }
    return true;
}

// The signed readers' rule: blanks and '+' skipped and '-' noted before the
// first digit, only blanks after the number. => false for a bad character
// or a value outside [-limit - 1, limit]; digits says whether one came.
bool ReadSigned(const std::string &t, int64_t limit, int64_t &value, bool &digits)
{
    // Both outputs are set before any character is looked at. An empty or blank text therefore
    // returns true with value 0 and digits false, which callers must tell apart from a refused
    // text.
    value = 0;
    digits = false;
    bool negative = false;
    for (size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            // A minus allows one more: with limit 32767, "-32768" passes and "32768" is refused.
            // Stopping at the first excess also keeps the 64-bit value from overflowing on long
            // texts.
            if (value > limit + (negative ? 1 : 0))
                return false;
            digits = true;
        } else if (digits) {
            if (!BlankFrom(t, i))
                return false;
            break;
        } else if (c == '-') {
            // The sign is noted, not toggled, so "--5" is -5.
            negative = true;
        } else if (c != ' ' && c != '+') {
            return false;
        }
    }
    if (negative)
        value = -value;
    return true;
}

// The model repeats the reader's arithmetic, so the bits must agree without any tolerance; only
// the sign of a zero may differ.
bool SameReal(double a, double b) { return memcmp(&a, &b, sizeof a) == 0 || (a == 0 && b == 0); }

// At least seven digits, filled with zeros: 32 gives "0000010". Seven digits hold any 32-bit
// number, the largest being "3VVVVVV".
std::string Base32(uint64_t value)
{
    std::string out;
    do {
        out.insert(out.begin(), "0123456789ABCDEFGHIJKLMNOPQRSTUV"[value % 32]);
        value /= 32;
    } while (value != 0);
    if (out.size() < 7)
        out.insert(0, 7 - out.size(), '0');
    return out;
}

std::string Of(const STRING &s) { return s.Text() != nullptr ? std::string(s.Text(), static_cast<size_t>(s.Length())) : ""; }

// Looks at the guard bytes before the text, then wants the exact text and result, and a terminator
// inside the capacity when there is a buffer.
void ExpectFormatted(const Held<STRING> &held, const Formatted &want, bool ok, const std::string &what)
{
    held.Check();
    const STRING &s = *held.value;
    FUZZ_CHECK(Of(s) == want.text && ok == want.ok,
               what + " gave " + Show(Of(s)) + (ok ? " (fitted)" : " (cut)") + ", expected " + Show(want.text) +
                   (want.ok ? " (fitted)" : " (cut)") + " in capacity " + std::to_string(s.Capacity()));
    if (s.Text() != nullptr)
        FUZZ_CHECK(s.Text()[s.Length()] == 0 && s.Length() < s.Capacity(), what + ": no terminator");
}

// Half the widths are any 16-bit value, the others -24 to 23, where fields and short buffers meet.
INTEGER Width(Input &in) { return static_cast<INTEGER>(in.Bool() ? in.Word() : in.Byte() % 48 - 24); }

INTEGER Base(Input &in)
{
    uint8_t b = in.Byte();
    // Mostly 2 to 16; sometimes one of -64 to 63, most of them no base at all.
    return static_cast<INTEGER>((b & 0x80) != 0 ? (b & 0x7F) - 64 : b % 15 + 2);
}

// A text for the readers: the input's bytes, or a number near one of the
// readers' limits written with blanks, signs and other bytes around it.
std::string ReaderText(Input &in)
{
    uint8_t form = in.Byte();
    if ((form & 3) != 0)
        return in.Text();
    // Besides the limits themselves there are their tenths, such as 6553: one more digit from the
    // input makes 65535, which fits, or 65536, which does not.
    static const int64_t kLimits[] = {0, 6553, 65535, 3276, 32767, 32768, 214748364, 2147483647, 2147483648LL};
    int64_t number = kLimits[in.Below(sizeof kLimits / sizeof kLimits[0])] + static_cast<int8_t>(in.Byte()) % 4;
    // The number goes in without its sign, so a minus comes only from the input's bytes around it.
    std::string text = in.Text() + std::to_string(number < 0 ? -number : number);
    if ((form & 4) != 0)
        text.insert(in.Below(static_cast<unsigned>(text.size()) + 1), 1, '.');
    return text + in.Text();
}

void Convert(Input &in)
{
    uint8_t op = in.Byte() % 9;
    Held<STRING> held = MakeHeld<STRING>(in);
    // The readers' text must be in place before the capacity is taken and the models run. A lent
    // buffer may hold less than the text made, which is why the reader cases start from the
    // string's own content.
    if (op == 5 || op == 6)
        *held.value = ReaderText(in).c_str();
    STRING &s = *held.value;
    int capacity = s.Capacity();
    switch (op) {
    case 0:
    case 1:
    case 2: {
        // FromUnsigned, FromInteger, FromNumber.
        uint16_t value = in.Word();
        INTEGER width = Width(in);
        INTEGER base = Base(in);
        bool zeroFill = in.Bool();
        // Drawn for all three operations but used only by FromNumber, where it is independent of
        // the value: zero with it set is expected as "-0".
        bool negative = in.Bool();
        bool ok;
        uint32_t magnitude = value;
        if (op == 0) {
            ok = s.FromUnsigned(value, width, base, zeroFill);
            negative = false;
        } else if (op == 1) {
            INTEGER signedValue = static_cast<INTEGER>(value);
            ok = s.FromInteger(signedValue, width, base, zeroFill);
            negative = signedValue < 0;
            // Negated as an int, so -32768 gives 32768, which has no 16-bit signed form.
            magnitude = negative ? static_cast<uint32_t>(-static_cast<int>(signedValue)) : value;
        } else {
            ok = s.FromNumber(value, width, negative, base, zeroFill);
        }
        // A base outside 2 to 16 must give an empty text and false. The test also keeps such a
        // base out of IntegerForm, where 0 would divide by zero and 1 would loop for ever.
        Formatted want = base >= 2 && base <= 16 ? Fit(IntegerForm(magnitude, width, negative, base, zeroFill), capacity)
                                                 : Formatted{"", false};
        ExpectFormatted(held, want, ok,
                        "op " + std::to_string(op) + " of " + std::to_string(value) + ", width " + std::to_string(width) +
                            ", base " + std::to_string(base));
        break;
    }
    case 3: {
        int32_t value = static_cast<int32_t>(in.Long());
        INTEGER width = Width(in);
        INTEGER base = Base(in);
        bool zeroFill = in.Bool();
        bool ok = s.FromLong(value, width, base, zeroFill);
        // Unsigned subtraction gives -2147483648 its magnitude, where negating the signed value
        // would overflow.
        uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
        Formatted want = base >= 2 && base <= 16 ? Fit(IntegerForm(magnitude, width, value < 0, base, zeroFill), capacity)
                                                 : Formatted{"", false};
        ExpectFormatted(held, want, ok,
                        "FromLong of " + std::to_string(value) + ", width " + std::to_string(width) + ", base " +
                            std::to_string(base));
        break;
    }
    case 4: {
        double value = in.Bool() ? in.Real() : static_cast<double>(static_cast<int32_t>(in.Long())) / (1 + in.Byte());
        INTEGER width = Width(in);
        INTEGER decimals = static_cast<INTEGER>(in.Bool() ? in.Word() : in.Byte() % 12);
        bool ok = s.FromReal(value, width, decimals);
        // Infinities, NaNs and negative decimals must give an empty text and false, and must not
        // reach RealForm.
        Formatted want = isfinite(value) && decimals >= 0 ? Fit(RealForm(value, width, decimals), capacity)
                                                          : Formatted{"", false};
        char shown[64];
        // Seventeen significant digits identify a double, so a failing value can be rebuilt from
        // the message.
        snprintf(shown, sizeof shown, "%.17g", value);
        ExpectFormatted(held, want, ok,
                        std::string("FromReal of ") + shown + ", width " + std::to_string(width) + ", decimals " +
                            std::to_string(decimals));
        break;
    }
    case 5: {
        // The readers over the text the string was made with.
        const std::string t = Of(s);
        uint16_t u = 7;
        bool got = s.ToUnsigned(u);
        {
            uint32_t v = 0;
            bool digits = false;
            bool want = true;
            // Unlike the signed readers, this one passes over any character before the first
            // digit, so "-12" reads as 12.
            for (size_t i = 0; i < t.size(); ++i) {
                char c = t[i];
                if (c >= '0' && c <= '9') {
                    // Tested before the digit is taken in, so "65536" fails with 6553 left in v.
                    if (v * 10 + static_cast<uint32_t>(c - '0') > 65535) {
                        want = false;
                        break;
                    }
                    v = v * 10 + static_cast<uint32_t>(c - '0');
                    digits = true;
                } else if (digits) {
                    want = BlankFrom(t, i);
                    digits = want;
                    break;
                }
            }
            want = want && digits;
            // The output is compared on failure too: it must hold the number read so far, or 0
            // without digits, never the 7 it began with.
            FUZZ_CHECK(got == want && u == v,
                       "ToUnsigned of " + Show(t) + " gave " + std::to_string(got) + " with " + std::to_string(u));
        }
        INTEGER i16 = 1234;
        got = s.ToInteger(i16);
        int64_t v;
        bool digits;
        bool fine = ReadSigned(t, 32767, v, digits);
        // Three outcomes: a refused text leaves the 1234 alone, a text without digits gives false
        // and stores 0, and a good one stores its value.
        FUZZ_CHECK(got == (fine && digits) && (fine ? i16 == (digits ? v : 0) : i16 == 1234),
                   "ToInteger of " + Show(t) + " gave " + std::to_string(got) + " with " + std::to_string(i16));
        int32_t i32 = 1234;
        got = s.ToLong(i32);
        fine = ReadSigned(t, 2147483647, v, digits);
        FUZZ_CHECK(got == (fine && digits) && (fine ? i32 == (digits ? v : 0) : i32 == 1234),
                   "ToLong of " + Show(t) + " gave " + std::to_string(got) + " with " + std::to_string(i32));
        bool b = false;
        got = s.ToBoolean(b);
        bool isTrue = STRING::CompareNoCase(t.c_str(), "True") == 0;
        bool isFalse = STRING::CompareNoCase(t.c_str(), "False") == 0;
        FUZZ_CHECK(got == (isTrue || isFalse) && (!got || b == isTrue), "ToBoolean of " + Show(t));
        break;
    }
    case 6: {
        const std::string t = Of(s);
        double out = 0.25;
        bool got = s.ToReal(out);
        double value = 0.0;
        double scale = 10.0;
        bool fraction = false;
        bool negative = false;
        bool digits = false;
        bool fine = true;
        for (size_t i = 0; i < t.size() && fine; ++i) {
            char c = t[i];
            if (c >= '0' && c <= '9') {
                if (fraction) {
                    value = value + (c - '0') / scale;
                    scale = scale * 10.0;
                } else {
                    // Adding the character code and then taking 48 off can round differently from
                    // adding the digit, and SameReal would notice; keep the order.
                    value = value * 10.0 + c - 48.0;
                }
                digits = true;
            } else if (c == '.') {
                fine = !fraction;
                fraction = true;
                // A point counts as a digit, so "." alone reads as zero; a second point is
                // refused.
                digits = true;
            } else if (digits) {
                fine = BlankFrom(t, i);
                break;
            } else if (c == '-') {
                negative = true;
            } else if (c != ' ' && c != '+') {
                fine = false;
            }
        }
        double want = negative ? -value : value;
        FUZZ_CHECK(got == (fine && digits) && (fine ? SameReal(out, want) : out == 0.25),
                   "ToReal of " + Show(t) + " gave " + std::to_string(got) + " with " + std::to_string(out));
        break;
    }
    case 7: {
        // Base 32 counting: FromBase32 then NextBase32 steps the number on.
        uint32_t value = in.Long();
        unsigned steps = in.Byte() % 70;
        s.FromBase32(value);
        std::string text = Base32(value);
        // A lent buffer of seven bytes or fewer cannot hold seven digits and a terminator, so
        // there only the guard bytes are checked.
        if (capacity > 7 || s.Owned()) {
            FUZZ_CHECK(Of(s) == text, "FromBase32 of " + std::to_string(value) + " gave " + Show(Of(s)));
            for (unsigned i = 1; i <= steps; ++i) {
                s.NextBase32();
                // Widened to 64 bits so that the model does not wrap: after 4294967295, "3VVVVVV",
                // comes "4000000".
                std::string next = Base32(static_cast<uint64_t>(value) + i);
                if (next.size() > 7 && capacity <= 8 && !s.Owned())
                    break;
                FUZZ_CHECK(Of(s) == next, "NextBase32 of " + std::to_string(value) + " + " + std::to_string(i - 1) +
                                              " gave " + Show(Of(s)) + ", not " + Show(next));
            }
        }
        held.Check();
        break;
    }
    default: {
        // Round trips in base 10, without a field.
        int32_t value = static_cast<int32_t>(in.Long());
        // The longest text, "-2147483648", has eleven characters, so twelve leave room for a
        // terminator.
        STRING text(12);
        text.FromLong(value, 0, 10, false);
        int32_t back = 0;
        FUZZ_CHECK(text.ToLong(back) && back == value, "FromLong then ToLong of " + std::to_string(value));
        // The narrower trips use the low 16 bits of the same value, read as signed and then as
        // unsigned.
        INTEGER small = static_cast<INTEGER>(value);
        text.FromInteger(small, 0, 10, false);
        INTEGER smallBack = 0;
        FUZZ_CHECK(text.ToInteger(smallBack) && smallBack == small, "FromInteger then ToInteger of " + std::to_string(small));
        uint16_t unsignedValue = static_cast<uint16_t>(value);
        text.FromUnsigned(unsignedValue, 0, 10, false);
        uint16_t unsignedBack = 0;
        FUZZ_CHECK(text.ToUnsigned(unsignedBack) && unsignedBack == unsignedValue,
                   "FromUnsigned then ToUnsigned of " + std::to_string(unsignedValue));
        break;
    }
    }
    // The reader cases have not looked at the guard bytes yet; this covers them.
    held.Check();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // libFuzzer calls this once, before the first input. The models write and read '.' as the
    // decimal point, so the setting has to stand before any real is converted.
    STRING::SetDecimalPoint();
    return 0;
}

// Each step makes its string anew and takes its choices from what is left of the input; the cap of
// 200 steps bounds the time one input can take.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    for (int steps = 0; steps < 200 && !in.Empty(); ++steps)
        Convert(in);
    return 0;
}
