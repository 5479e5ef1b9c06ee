// The printf engine: parses each conversion, takes its argument and writes
// integers, characters, strings and pointers; floating point goes to
// FormatFloating.
#include <stddef.h>
#include <stdint.h>

#include "conversion.h"
#include "format_parts.h"

namespace rt {

namespace {

// Format walks the format string once, fills a FormatSpec for each conversion and draws on one
// shared Arguments list, so an argument taken at the wrong size or out of turn would make the
// later ones misread. The helpers that print a field first work out its body length, pass it to
// OpenField, write exactly that many characters and then the blanks OpenField returned. All text
// goes through one FormatWriter, which hands its buffer to the output when full and once more at
// the end.
static_assert(__LDBL_MANT_DIG__ == 64, "long double is the x87 80-bit format");

// Widths and precisions beyond this stop growing instead of overflowing.
const int kLargestNumber = 0x7FFFFFF;

// An integer argument; a signed one sign-extended to 64 bits.
uint64_t TakeInteger(Arguments &arguments, Length length, bool isSigned)
{
    unsigned size = IntegerSize(length);
    if (size == 8)
        return va_arg(arguments.list, unsigned long long);
    // Types narrower than int arrive promoted, so a whole unsigned is taken and cut afterwards.
    // With size 1, 0xFF shifts up to 0xFF000000; shifting back gives -1 when signed and 255 when
    // not.
    uint32_t value = va_arg(arguments.list, unsigned);
    unsigned unused = 32 - 8 * size;
    value <<= unused;
    return isSigned ? static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(value) >> unused))
                    : value >> unused;
}

void StoreCount(Arguments &arguments, Length length, int count)
{
    // The low bytes of a little-endian number are its value cut to size.
    int64_t value = count;
    __builtin_memcpy(va_arg(arguments.list, void *), &value, IntegerSize(length));
}

// Splits the number so that value = mantissa * 2^exponent with an integer mantissa. For the double
// 1.0, top is 0x3FF, the mantissa becomes 2^52 and the exponent 1023 - 1023 - 52 = -52.
FloatingValue TakeFloating(Arguments &arguments, Length length)
{
    FloatingValue value;
    uint64_t mantissa;
    unsigned top;  // sign and biased exponent
    unsigned maximum;
    if (IsLongDouble(length)) {
        long double number = va_arg(arguments.list, long double);
        // Only ten bytes carry the number; a long double may take more room as an argument, and
        // the rest is padding.
        unsigned char bytes[10];
        __builtin_memcpy(bytes, &number, sizeof bytes);
        __builtin_memcpy(&mantissa, bytes, sizeof mantissa);
        top = bytes[8] | static_cast<unsigned>(bytes[9]) << 8;
        maximum = 0x7FFF;
        value.mantissaBits = 64;
    } else {
        double number = va_arg(arguments.list, double);
        __builtin_memcpy(&mantissa, &number, sizeof mantissa);
        top = static_cast<unsigned>(mantissa >> 48) >> 4;
        mantissa &= (uint64_t(1) << 52) - 1u;
        maximum = 0x7FF;
        value.mantissaBits = 53;
    }
    unsigned biased = top & maximum;
    // The sign bit lies just above the exponent bits, so top exceeds maximum exactly when it is
    // set: -1.0 gives 0xBFF against 0x7FF.
    value.negative = top > maximum;
    // A biased exponent of 0 marks a subnormal, which has the scale of 1 but no integer bit.
    // maximum >> 1 is the bias.
    value.exponent = static_cast<int>(biased != 0 ? biased : 1) - static_cast<int>(maximum >> 1) -
                     (value.mantissaBits - 1);
    // An inf or nan gets this bit too; the shift by 12 in the test below drops it again.
    if (value.mantissaBits == 53 && biased != 0)
        mantissa |= uint64_t(1) << 52;  // a double's integer bit is implicit
    // Past the integer bit, inf has no bits set and nan has some.
    value.kind = biased != maximum                            ? FloatingValue::kFinite
                 : (mantissa << (65 - value.mantissaBits)) == 0 ? FloatingValue::kInfinite
                                                              : FloatingValue::kNotANumber;
    value.mantissa = mantissa;
    return value;
}

void FormatInteger(FormatWriter &writer, const FormatSpec &spec, uint64_t magnitude, bool negative)
{
    char conversion = spec.conversion;
    unsigned base = conversion == 'o' ? 8 : conversion == 'x' || conversion == 'X' || conversion == 'p' ? 16 : 10;
    // The longest case, 64 bits in octal, takes 22 digits.
    char digits[24];
    char *end = digits + sizeof digits;
    char *start = DigitsOf(magnitude, base, conversion == 'X', end);
    // Zero with precision 0 prints no digits at all, though sign and width still apply.
    if (magnitude == 0 && spec.precision == 0)
        start = end;
    int length = static_cast<int>(end - start);
    int zeros = spec.precision > length ? spec.precision - length : 0;
    // Octal's # asks for a leading 0, not a prefix: 8 prints as 010, and zero at %#.0o still
    // prints one 0. Zeros from the precision already serve.
    if (conversion == 'o' && spec.alternate && zeros == 0 && (length == 0 || *start != '0'))
        zeros = 1;

    // Holds at most a sign, 0 and x; the zero fill ends the text for OpenField.
    char prefix[4] = {};
    int p = 0;
    bool isSigned = conversion == 'd' || conversion == 'i' || conversion == 'p';
    if (negative)
        prefix[p++] = '-';
    else if (isSigned && spec.plus)
        prefix[p++] = '+';
    else if (isSigned && spec.space)
        prefix[p++] = ' ';
    if ((spec.alternate && magnitude != 0 && base == 16) || conversion == 'p') {
        prefix[p++] = '0';
        prefix[p++] = conversion == 'X' ? 'X' : 'x';
    }
    // A given precision switches the 0 flag off: %08.3d of 5 is five blanks and 005.
    int owed = writer.OpenField(spec, prefix, zeros + length, spec.precision < 0);
    writer.Repeat('0', zeros);
    writer.Text(start, length);
    writer.Repeat(' ', owed);
}

// Characters of a text, or of a wide text each written as one byte, up to
// its end or to limit (when not -1).
void FormatText(FormatWriter &writer, const FormatSpec &spec, const void *text, bool wide, int limit)
{
    const char *narrow = static_cast<const char *>(text);
    const wchar_t *wideText = static_cast<const wchar_t *>(text);
    int length = 0;
    // The limit is tested before the character is read, so a text printed with %.3s needs no
    // terminator after its third character.
    while ((limit < 0 || length < limit) && (wide ? wideText[length] != 0 : narrow[length] != 0))
        ++length;
    int owed = writer.OpenField(spec, "", length, false);
    for (int i = 0; i < length; ++i)
        writer.Put(wide ? static_cast<char>(wideText[i]) : narrow[i]);
    writer.Repeat(' ', owed);
}

// Reads a width or precision: digits, or '*' for the next int argument.
int ReadNumber(const char *&f, Arguments &arguments)
{
    if (*f == '*') {
        ++f;
        return va_arg(arguments.list, int);
    }
    int number = 0;
    // Digits past the cap are still stepped over, or they would be taken for the conversion. No
    // digits give 0, so "%.f" means precision 0.
    for (; *f >= '0' && *f <= '9'; ++f) {
        if (number < kLargestNumber / 10)
            number = number * 10 + (*f - '0');
    }
    return number;
}

} // namespace

// Fills backwards from end and adds no terminator; the loop runs at least once, so zero gives "0".
char *DigitsOf(uint64_t value, unsigned base, bool upper, char *end)
{
    const char *digitSet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    do {
        // value / base in 16-bit steps: a real-mode program does not link
        // the compiler's 64-bit division routines.
        uint32_t remainder = 0;
        uint64_t quotient = 0;
        // Long division with 16-bit digits. The remainder stays below base, at most 15, so current
        // fits 32 bits and each partial quotient fits 16. For 65541 in base 10, the last step
        // divides 65541 into 6554 and remainder 1, the last digit.
        for (int shift = 48; shift >= 0; shift -= 16) {
            uint32_t current = (remainder << 16) | static_cast<uint32_t>((value >> shift) & 0xFFFFu);
            quotient = (quotient << 16) | (current / base);
            remainder = current % base;
        }
        *--end = digitSet[remainder];
        value = quotient;
    } while (value != 0);
    return end;
}

void FormatWriter::Put(char c)
{
    // Flushing waits until room is needed, so a full buffer may remain for the final Flush.
    if (used_ == sizeof buffer_)
        Flush();
    buffer_[used_++] = c;
    ++count_;
}

void FormatWriter::Text(const char *text, int length)
{
    for (int i = 0; i < length; ++i)
        Put(text[i]);
}

void FormatWriter::Repeat(char c, int times)
{
    for (int i = 0; i < times; ++i)
        Put(c);
}

// For -42, %6d gives three blanks and then the prefix; %06d puts the zeros after the sign, as
// -00042; %-6d writes only the prefix and returns 3 for the caller to pay.
int FormatWriter::OpenField(const FormatSpec &spec, const char *prefix, int bodyLength, bool zeroFill)
{
    int prefixLength = 0;
    while (prefix[prefixLength] != 0)
        ++prefixLength;
    int pad = spec.width - prefixLength - bodyLength;
    if (pad < 0)
        pad = 0;
    bool zeros = zeroFill && spec.zero && !spec.left;
    if (!spec.left && !zeros)
        Repeat(' ', pad);
    Text(prefix, prefixLength);
    if (zeros)
        Repeat('0', pad);
    return spec.left ? pad : 0;
}

void FormatWriter::Flush()
{
    if (used_ != 0)
        output_(context_, buffer_, static_cast<size_t>(used_));
    used_ = 0;
}

int Format(FormatOutput output, void *context, const char *format, va_list list)
{
    FormatWriter writer(output, context);
    Arguments arguments;
    // Wrapped in a struct, the list can go to the helpers by reference, and what they take
    // advances it here too.
    va_copy(arguments.list, list);
    for (const char *f = format; *f != 0; ++f) {
        if (*f != '%') {
            writer.Put(*f);
            continue;
        }
        ++f;
        FormatSpec spec;
        // Flags may come in any order and repeat. A leading 0 is used up here, so it never counts
        // as part of the width.
        for (;; ++f) {
            if (*f == '-')
                spec.left = true;
            else if (*f == '+')
                spec.plus = true;
            else if (*f == ' ')
                spec.space = true;
            else if (*f == '#')
                spec.alternate = true;
            else if (*f == '0')
                spec.zero = true;
            else if (*f != '\'')  // grouping, which the C locale does not do
                break;
        }
        spec.width = ReadNumber(f, arguments);
        // A negative width from '*' means the - flag and its absolute value.
        if (spec.width < 0) {
            spec.left = true;
            spec.width = -spec.width;
        }
        if (*f == '.') {
            ++f;
            spec.precision = ReadNumber(f, arguments);
            if (spec.precision < 0)
                spec.precision = -1;
        }
        Length length = ReadLength(f);
        char conversion = *f;
        spec.conversion = conversion;
        switch (conversion) {
        case 'd':
        case 'i': {
            uint64_t value = TakeInteger(arguments, length, true);
            bool negative = static_cast<int64_t>(value) < 0;
            // Negating as unsigned also works for the most negative 64-bit value, whose magnitude
            // 2^63 no signed type of that size holds.
            FormatInteger(writer, spec, negative ? 0u - value : value, negative);
            break;
        }
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            FormatInteger(writer, spec, TakeInteger(arguments, length, false), false);
            break;
        case 'p': {
            const void *pointer = va_arg(arguments.list, const void *);
            // Printed as text, so width applies but precision does not cut it.
            if (pointer == nullptr)
                FormatText(writer, spec, "(nil)", false, -1);
            else
                FormatInteger(writer, spec, reinterpret_cast<uintptr_t>(pointer), false);
            break;
        }
        case 'c': {
            // A wint_t for %lc is passed as an int is; either prints one byte.
            char c = static_cast<char>(va_arg(arguments.list, int));
            int owed = writer.OpenField(spec, "", 1, false);
            writer.Put(c);
            writer.Repeat(' ', owed);
            break;
        }
        case 's': {
            const void *text = va_arg(arguments.list, const void *);
            bool wide = length == kLong;
            if (text == nullptr) {
                wide = false;
                // The replacement is narrow even for %ls, and a precision too short for its six
                // characters prints nothing rather than a part of it.
                text = spec.precision < 0 || spec.precision >= 6 ? "(null)" : "";
            }
            FormatText(writer, spec, text, wide, spec.precision);
            break;
        }
        case 'n':
            // The count includes characters still waiting in the buffer.
            StoreCount(arguments, length, writer.Count());
            break;
        case '%':
            writer.Put('%');
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            FormatFloating(writer, spec, TakeFloating(arguments, length));
            break;
        // A format that ends inside a conversion leaves f on the terminator; stepping back lets
        // the loop's ++f land there again instead of running past the end.
        default:
            // Not a conversion this engine knows: nothing printed, nothing taken.
            if (conversion == 0)
                --f;
            break;
        }
    }
    va_end(arguments.list);
    writer.Flush();
    return writer.Count();
}

} // namespace rt
