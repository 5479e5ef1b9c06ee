// Thousands of printf cases drawn from a fixed pseudo-random sequence, each
// kind summed up in one hash of every text and count: the hashes written
// here are the host C library's, so the host run proves them and the
// real-mode run proves the runtime prints the very same texts.
#include <gtest/gtest.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "random.h"

namespace {

// FNV-1a over the text and the count snprintf gave.
class Hash {
public:
    // The count goes in after the text, low byte first whatever the machine's byte order: 600
    // (0x258) adds 0x58, 0x02, 0, 0. It tells apart texts that look equal because the buffer cut
    // them.
    void Add(const char *text, int count)
    {
        for (; *text != 0; ++text)
            Byte(static_cast<unsigned char>(*text));
        for (int i = 0; i < 4; ++i)
            Byte(static_cast<unsigned char>(count >> (8 * i)));
    }
    uint32_t Value() const { return value_; }

private:
    void Byte(unsigned char b) { value_ = (value_ ^ b) * 16777619u; }
    uint32_t value_ = 2166136261u;
};

// A conversion with random flags, width and precision, either written in
// the format or passed through '*' (width and precision then come first).
struct Spec {
    // Nothing checks this bound. The longest format has three flags, a two-digit width, a
    // three-digit precision and a two-letter length: 16 bytes with its zero.
    char format[32];
    bool widthArgument;
    bool precisionArgument;
    int width;
    int precision;
};

// Moves the caller's pointer on and writes no final zero; MakeSpec adds that at the end.
void Append(char *&at, const char *text)
{
    while (*text != 0)
        *at++ = *text++;
}

void AppendNumber(char *&at, unsigned number)
{
    char digits[12];
    int n = 0;
    // Digits come out lowest first and are copied back reversed: 25 is stored as "52". The
    // do-while gives 0 its one digit.
    do {
        digits[n++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    while (n > 0)
        *at++ = digits[--n];
}

// The order and number of draws are part of the expected hashes: one draw more or less shifts
// every later case.
Spec MakeSpec(Random &random, const char *length, char conversion, unsigned maxPrecision)
{
    Spec spec = {};
    char *at = spec.format;
    *at++ = '[';
    *at++ = '%';
    // Up to three flags, which may repeat or contradict each other.
    for (unsigned flags = random.Below(4); flags > 0; --flags)
        *at++ = "-+ #0"[random.Below(5)];
    switch (random.Below(4)) {
    case 1:
        AppendNumber(at, random.Below(26));
        break;
    case 2:
        *at++ = '*';
        spec.widthArgument = true;
        // From -25 to 25. A negative width argument means left-justified: -7 acts as "-7" in the
        // format.
        spec.width = static_cast<int>(random.Below(51)) - 25;
        break;
    default:
        break;
    }
    switch (random.Below(5)) {
    case 1:
        *at++ = '.';
        AppendNumber(at, random.Below(maxPrecision + 1));
        break;
    case 2:
        *at++ = '.';
        *at++ = '*';
        spec.precisionArgument = true;
        // From -3 to maxPrecision; a negative precision argument counts as none given.
        spec.precision = static_cast<int>(random.Below(maxPrecision + 4)) - 3;
        break;
    // A lone '.' means precision 0.
    case 3:
        *at++ = '.';
        break;
    default:
        break;
    }
    Append(at, length);
    *at++ = conversion;
    *at++ = ']';
    *at = 0;
    return spec;
}

// The value goes through "..." unconverted, so T must match the format's length modifier.
template <class T> int Print(char *text, size_t size, const Spec &spec, T value)
{
    if (spec.widthArgument && spec.precisionArgument)
        return snprintf(text, size, spec.format, spec.width, spec.precision, value);
    if (spec.widthArgument)
        return snprintf(text, size, spec.format, spec.width, value);
    if (spec.precisionArgument)
        return snprintf(text, size, spec.format, spec.precision, value);
    return snprintf(text, size, spec.format, value);
}

// A 309-digit double with 400 decimals does not fit. The text is then cut but the count is not, so
// the size of this buffer can affect the hashes too.
char text[600];

uint32_t HashIntegers(int cases)
{
    Random random;
    Hash hash;
    static const char *const kLengths[] = {"", "hh", "h", "ll", "j"};
    for (int i = 0; i < cases; ++i) {
        const char *length = kLengths[random.Below(5)];
        char conversion = "diouxX"[random.Below(6)];
        Spec spec = MakeSpec(random, length, conversion, 25);
        // The shift spreads the values over all magnitudes, and the negation gives small negative
        // ones: 5 becomes -5.
        uint64_t bits = random.Wide() >> random.Below(64);
        if (random.Below(2) != 0)
            bits = 0 - bits;
        int count;
        // "", "h" and "hh" all take an int, since smaller types are promoted to it in a variable
        // argument list.
        if (length[0] == 'l')
            count = Print(text, sizeof text, spec, static_cast<long long>(bits));
        else if (length[0] == 'j')
            count = Print(text, sizeof text, spec, static_cast<intmax_t>(bits));
        else
            count = Print(text, sizeof text, spec, static_cast<int>(bits));
        hash.Add(text, count);
    }
    return hash.Value();
}

double FromBits(uint64_t bits)
{
    double value;
    memcpy(&value, &bits, sizeof value);
    return value;
}

// Any double at all, numbers near one, subnormals, and short binary
// fractions (where rounding meets exact ties).
double RandomDouble(Random &random)
{
    switch (random.Below(5)) {
    case 0:
        return FromBits(random.Wide());
    case 1:
        // Keeps sign and fraction and sets the exponent, from 2^-60 to 2^59.
        return FromBits((random.Wide() & 0x800FFFFFFFFFFFFFull) | static_cast<uint64_t>(1023 - 60 + random.Below(120)) << 52);
    case 2:
        return FromBits(random.Wide() & 0x800FFFFFFFFFFFFFull);
    default: {
        static const double kScale[] = {1.0, 0.5, 0.25, 0.125, 0.0625, 1.0 / 1024, 1.0 / 65536, 1024.0};
        // Scaling by a power of two is exact, so real ties occur: 5 * 0.5 is 2.5, which "%.0f"
        // rounds to even, "2".
        return static_cast<double>(static_cast<int>(random.Below(2000001)) - 1000000) * kScale[random.Below(8)];
    }
    }
}

uint32_t HashFloating(int cases, const char *conversions, unsigned maxPrecision)
{
    Random random;
    Hash hash;
    unsigned kinds = static_cast<unsigned>(strlen(conversions));
    for (int i = 0; i < cases; ++i) {
        Spec spec = MakeSpec(random, "", conversions[random.Below(kinds)], maxPrecision);
        // Print fills text before Add's body reads it.
        hash.Add(text, Print(text, sizeof text, spec, RandomDouble(random)));
    }
    return hash.Value();
}

} // namespace

TEST(CrtFormatMix, Integers) { EXPECT_EQ(0xF0212945u, HashIntegers(4000)); }

TEST(CrtFormatMix, FixedAndExponential) { EXPECT_EQ(0x673F384Fu, HashFloating(3000, "fFeE", 40)); }

TEST(CrtFormatMix, General) { EXPECT_EQ(0x4679E0F1u, HashFloating(3000, "gG", 25)); }

TEST(CrtFormatMix, LargePrecisions) { EXPECT_EQ(0x5C5E05BFu, HashFloating(300, "feg", 400)); }

TEST(CrtFormatMix, Hexadecimal) { EXPECT_EQ(0x4A5D426Fu, HashFloating(2000, "aA", 16)); }
