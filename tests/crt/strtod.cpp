// strtod, strtof and atof read what the host C library reads, correctly
// rounded: hard decimal cases, hexadecimal and the special spellings, where
// the reading stops, round trips of %.17g and %a, and a hash over thousands
// of pseudo-random texts whose value is the host library's.
#include <gtest/gtest.h>

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "random.h"

namespace {

// Comparing bits tells -0 from 0 and lets a nan equal itself, which == on doubles does not. memcpy
// reads the representation without breaking the aliasing rules.
uint64_t Bits(double value)
{
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Chosen by the argument's type: strtof's result must reach this one unwidened, or 64 bits would
// be compared with 32.
uint32_t Bits(float value)
{
    uint32_t bits;
    memcpy(&bits, &value, sizeof bits);
    return bits;
}

struct Reading {
    const char *text;
    uint64_t bits;
    // How far the end pointer moves from the start of the text, blanks and sign included; 0 when
    // there is no number.
    int consumed;
};

// Reads each text once and checks both the exact double and the place where strtod stopped. The
// text is printed with a failure, since the index alone would not tell which case it was.
void ExpectReadings(const Reading *cases, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        char *end = nullptr;
        double value = strtod(cases[i].text, &end);
        EXPECT_EQ(cases[i].bits, Bits(value)) << cases[i].text;
        EXPECT_EQ(cases[i].consumed, end - cases[i].text) << cases[i].text;
    }
}

// 2^-1075, half the smallest subnormal, written out in full.
const char kHalfOfSmallest[] =
    "2.4703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818081799618"
    "9898282347722858865463328355177969898199387398005390939063150356595155702263922908583924491051844359"
    "3180284993653615250031937045767824921936562366986365848075700158576926990370631192827955855133292783"
    "4338409351978015531246597263579574622766465272827220056374006485499977096599470454020828166226237857"
    "3934507363390079677619305775067401763246736009689513405355374585166611342237666786041621596804619144"
    "6729184030053005753084904876539171138659164623952491262365388187963623937328042389101867234849766823"
    "5089863388587925628302755995657524455507255189313690836254779186948667994968324049705821028513185451"
    "396213837722826145437693412532098591327667236328125e-324";

} // namespace

// Most cases sit next to a rounding boundary. 9007199254740993 is 2^53 + 1, halfway between two
// doubles, and goes to the even one, 2^53; with 0.0000000001 added it must go up. The two texts
// near 2.22507385850720115e-308 fall on either side of the line between the largest subnormal and
// the smallest normal number. 0x1.fffffffffffff8p1023 is halfway between the largest double and
// 2^1024, and so becomes infinity.
TEST(CrtStrtod, DecimalsRoundCorrectly)
{
    const Reading cases[] = {
        {"0.1", 0x3FB999999999999Aull, 3},
        {"1e23", 0x44B52D02C7E14AF6ull, 4},
        {"2.2250738585072011e-308", 0x000FFFFFFFFFFFFFull, 23},
        {"2.2250738585072012e-308", 0x0010000000000000ull, 23},
        {"4.9e-324", 0x0000000000000001ull, 8},
        {"2.4703282292062327e-324", 0x0000000000000000ull, 23},
        {"2.4703282292062328e-324", 0x0000000000000001ull, 23},
        {"1.7976931348623157e308", 0x7FEFFFFFFFFFFFFFull, 22},
        {"1.7976931348623158e308", 0x7FEFFFFFFFFFFFFFull, 22},
        {"1.7976931348623159e308", 0x7FF0000000000000ull, 22},
        {"9007199254740993", 0x4340000000000000ull, 16},
        {"9007199254740993.0000000001", 0x4340000000000001ull, 27},
        {"1e-400", 0x0000000000000000ull, 6},
        {"-0", 0x8000000000000000ull, 2},
        {"0x1p-1074", 0x0000000000000001ull, 9},
        {"0x1.8p1", 0x4008000000000000ull, 7},
        {"-0x.8", 0xBFE0000000000000ull, 5},
        {"0x1.fffffffffffff8p1023", 0x7FF0000000000000ull, 23},
        {"0x1.0000000000001p-1075", 0x0000000000000001ull, 23},
        {"0X1P+0", 0x3FF0000000000000ull, 6},
        {"123456789012345678901234567890", 0x45F8EE90FF6C373Eull, 30},
        {"0.000000000000000000000000000000000000000000000000000000000001", 0x3379B604AAACA626ull, 62},
        {"3.14159265358979323846264338327950288", 0x400921FB54442D18ull, 37},
        {"1e308", 0x7FE1CCF385EBC8A0ull, 5},
        {"1e309", 0x7FF0000000000000ull, 5},
    };
    ExpectReadings(cases, sizeof cases / sizeof cases[0]);
}

TEST(CrtStrtod, DigitsPastTheFirstEightHundredStillCount)
{
    // Exactly half the smallest subnormal rounds to even, 0; anything above
    // it, however far down, rounds up.
    static char text[sizeof kHalfOfSmallest + 80];
    EXPECT_EQ(0u, Bits(strtod(kHalfOfSmallest, nullptr)));
    // Counts the characters before the exponent, the point among them; sizeof also counts the
    // terminator, hence the further 1.
    size_t digits = sizeof kHalfOfSmallest - 1 - 5;  // without "e-324"
    memcpy(text, kHalfOfSmallest, digits);
    memset(text + digits, '0', 60);
    // Puts a 1 after the zeros and gives the text back its exponent and terminator.
    strcpy(text + digits + 60, "1e-324");
    EXPECT_EQ(1u, Bits(strtod(text, nullptr)));
    // With the 1 turned back into a 0 the text is as long but again exactly half, so the last
    // digit alone made the difference.
    text[digits + 60] = '0';
    EXPECT_EQ(0u, Bits(strtod(text, nullptr)));
}

// A part that turns out incomplete is given back, and the end moves to the last place where the
// text was a number. "1e+" is 1 with one character read, "0x" is the 0 alone, and "infinit" is
// only "inf". In "nan(123)" the number in the parentheses goes into the low bits, 123 being 0x7B;
// without the closing parenthesis only "nan" is read. "-0x.p1" keeps its sign as -0, while "-"
// alone is no number and gives plain 0.
TEST(CrtStrtod, WhereTheReadingStops)
{
    const Reading cases[] = {
        {"1e", 0x3FF0000000000000ull, 1},
        {"1e+", 0x3FF0000000000000ull, 1},
        {"  -.5x", 0xBFE0000000000000ull, 5},
        {".", 0x0000000000000000ull, 0},
        {"-", 0x0000000000000000ull, 0},
        {"+.e1", 0x0000000000000000ull, 0},
        {"infinit", 0x7FF0000000000000ull, 3},
        {"infinityx", 0x7FF0000000000000ull, 8},
        {"-INF", 0xFFF0000000000000ull, 4},
        {"nan(abc", 0x7FF8000000000000ull, 3},
        {"nan(123)", 0x7FF800000000007Bull, 8},
        {"nan(0x10)x", 0x7FF8000000000010ull, 9},
        {"0x", 0x0000000000000000ull, 1},
        {"0xg", 0x0000000000000000ull, 1},
        {"-0x.p1", 0x8000000000000000ull, 2},
        {"0x1p", 0x3FF0000000000000ull, 3},
        {"1.5e5000", 0x7FF0000000000000ull, 8},
        {"  \t\n7", 0x401C000000000000ull, 5},
        {"1.2.3", 0x3FF3333333333333ull, 3},
        {"e5", 0x0000000000000000ull, 0},
    };
    ExpectReadings(cases, sizeof cases / sizeof cases[0]);
}

// strtof must round from the decimal text straight to 24 bits. 16777217 is 2^24 + 1, a tie that
// goes to the even 2^24. Half the smallest float is about 7.006e-46, so 7e-46 becomes 0 and
// 7.1e-46 the smallest float.
TEST(CrtStrtod, FloatsRoundOnce)
{
    // 1 + 2^-24 plus a trace more: rounding to a double first would land on
    // the tie and then on 1.0.
    const struct {
        const char *text;
        uint32_t bits;
    } cases[] = {
        {"0.1", 0x3DCCCCCDu},
        {"3.4028235e38", 0x7F7FFFFFu},
        {"3.4028236e38", 0x7F800000u},
        {"1.4e-45", 0x00000001u},
        {"7e-46", 0x00000000u},
        {"7.1e-46", 0x00000001u},
        {"1.00000005960464477539", 0x3F800000u},
        {"1.000000059604644775390625000001", 0x3F800001u},
        {"1.17549435e-38", 0x00800000u},
        {"16777217", 0x4B800000u},
    };
    for (const auto &c : cases) {
        char *end = nullptr;
        EXPECT_EQ(c.bits, Bits(strtof(c.text, &end))) << c.text;
        // These texts are numbers to their last character, so the end must be the terminator.
        EXPECT_EQ(strlen(c.text), static_cast<size_t>(end - c.text)) << c.text;
    }
    // atof has no end pointer; it skips the blank before the number and ignores the x after it.
    EXPECT_EQ(Bits(2.5), Bits(atof(" 2.5e0x")));
}

// The same text is judged once for each type. 0x1.fffffep-127 fits 24 bits exactly but lies below
// the smallest normal float, 2^-126, and is inexact as a subnormal, so it is out of range.
// 0x1.ffffffp-127 needs 25 bits, and rounding it to 24 already carries to 2^-126, so it is in
// range, though both end as the same float.
TEST(CrtStrtod, OutOfRangeIsErange)
{
    // ERANGE for an overflow to infinity and for an underflow: a result that
    // is inexact and, rounded with no lower bound on the exponent, below the
    // smallest normal number. An exact subnormal is in range.
    const struct {
        const char *text;
        bool doubleOutOfRange;
        bool floatOutOfRange;
    } cases[] = {
        {"1e309", true, true},
        {"-0x1p1024", true, true},
        {"0x1.fffffffffffff8p1023", true, true},
        {"1.7976931348623158e308", false, true},
        {"3.4028236e38", false, true},
        {"inf", false, false},
        {"nan", false, false},
        {"0e-999", false, false},
        {"1e-400", true, true},
        {"4.9e-324", true, true},
        {"0x1p-1074", false, true},
        {"0x1p-1075", true, true},
        {"0x1.8p-1074", true, true},
        {"2.2250738585072011e-308", true, true},
        {"2.2250738585072012e-308", true, true},  // rounds to the smallest normal from below
        {"2.2250738585072014e-308", false, true},
        {"0x1.fffffffffffffp-1023", true, true},
        {"0x1.fffffffffffff8p-1023", false, true},  // the carry makes it normal either way
        {"0x1.ffffffp-127", false, false},
        {"0x1.fffffep-127", false, true},
        {"0x1p-149", false, false},
        {"1e-46", false, true},
        {"0.5", false, false},
    };
    for (const auto &c : cases) {
        // A successful read leaves errno as it was, so it is cleared before each call; otherwise
        // an ERANGE from strtod would be taken for strtof's.
        errno = 0;
        strtod(c.text, nullptr);
        EXPECT_EQ(c.doubleOutOfRange ? ERANGE : 0, errno) << "strtod " << c.text;
        errno = 0;
        strtof(c.text, nullptr);
        EXPECT_EQ(c.floatOutOfRange ? ERANGE : 0, errno) << "strtof " << c.text;
    }
}

TEST(CrtStrtod, PrintedDoublesReadBackExactly)
{
    // A new Random starts from its fixed state, so each run draws the same numbers.
    Random random;
    char text[40];
    for (int i = 0; i < 3000; ++i) {
        // Drawing the bits rather than a value spreads the doubles over the whole range of
        // exponents and both signs.
        uint64_t bits = random.Wide();
        // An exponent of all ones with a fraction that is not zero is a nan. Infinities have a
        // zero fraction and stay in the test.
        if ((bits & 0x7FF0000000000000ull) == 0x7FF0000000000000ull && (bits & 0x000FFFFFFFFFFFFFull) != 0)
            continue;  // a nan reads back without its payload
        double value;
        memcpy(&value, &bits, sizeof value);
        // 17 significant digits are enough to tell any two doubles apart, and "%a" writes the
        // value exactly in hexadecimal.
        static const char *const kFormats[] = {"%.17g", "%a"};
        for (const char *format : kFormats) {
            int length = snprintf(text, sizeof text, format, value);
            char *end = nullptr;
            ASSERT_EQ(bits, Bits(strtod(text, &end))) << text;
            // snprintf returns the length without the terminator, so strtod must have read all
            // that was printed.
            ASSERT_EQ(length, end - text) << text;
        }
    }
}

// Each draw depends on those before it: adding, dropping or reordering one changes all later
// texts, and then both hashes at the end.
TEST(CrtStrtod, PseudoRandomTexts)
{
    // Digits of every length around a point anywhere, exponents across and
    // beyond the range; the hashes are of the host library's results.
    Random random;
    uint32_t doubles = 2166136261u;
    uint32_t floats = 2166136261u;
    // The longest text has a sign, 40 digits, a point and "e-350", 47 characters before the
    // terminator.
    char text[64];
    for (int i = 0; i < 3000; ++i) {
        int at = 0;
        if (random.Below(4) == 0)
            text[at++] = '-';
        // The inner draw picks the limit and the outer one the length, from 1 up to 20 or 40, so
        // short texts come more often.
        int digits = 1 + static_cast<int>(random.Below(random.Below(2) != 0 ? 20 : 40));
        // From 0 to digits: 0 puts the point first, while digits is never reached by the loop
        // below and leaves the text without a point.
        int point = static_cast<int>(random.Below(static_cast<uint32_t>(digits) + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                text[at++] = '.';
            text[at++] = static_cast<char>('0' + random.Below(10));
        }
        // 701 possible draws less 350 give exponents from -350 to 350, past both ends of a
        // double's range.
        at += snprintf(text + at, sizeof text - static_cast<size_t>(at), "e%d", static_cast<int>(random.Below(701)) - 350);
        uint64_t bits = Bits(strtod(text, nullptr));
        uint32_t single = Bits(strtof(text, nullptr));
        // The bytes are taken by shifting, lowest first, so the hash does not depend on how the
        // machine stores them.
        for (int b = 0; b < 8; ++b)
            doubles = (doubles ^ static_cast<uint8_t>(bits >> (8 * b))) * 16777619u;
        for (int b = 0; b < 4; ++b)
            floats = (floats ^ static_cast<uint8_t>(single >> (8 * b))) * 16777619u;
    }
    // One wrong bit in any result changes the hash; a failure here does not tell which text was
    // misread.
    EXPECT_EQ(0xE220FFF8u, doubles);
    EXPECT_EQ(0x0BBC938Bu, floats);
}
