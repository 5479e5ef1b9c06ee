// Integers to text and back: fields, fill, bases, truncation at the capacity,
// and the readers' sign, blank and overflow rules.
#include <gtest/gtest.h>

#include "StringCheck.h"

#include <stdio.h>

// Checks the writers, which turn integers into text, and the readers, which turn it back. A writer
// aligns right in a positive width and left in a negative one, works within the string's capacity
// without growing it, and returns true only if the whole field fitted. A reader returns whether
// the text was a number. On failure ToUnsigned hands out the digits read so far, whereas ToInteger
// and ToLong give 0 for a text without content and otherwise leave the output alone. The round
// trips tie both halves together.
TEST(StringFromInteger, SixteenBit)
{
    // Fill goes only to the left of a right-aligned number: -5 in width -4 stays "-5  " even with
    // zeroFill. The magnitude of -32768 is 32768, too large for INTEGER, so it must be worked out
    // unsigned to give "-8000" in base 16.
    struct Case {
        long value;  // taken as unsigned for FromUnsigned
        bool asUnsigned;
        INTEGER width, base;
        bool zeroFill;
        const char *text;
    } cases[] = {
        {65535, true, 0, 10, false, "65535"},
        {0, true, 0, 10, false, "0"},
        {255, true, 4, 16, false, "00FF"},  // every base but 10 fills with '0'
        {255, true, -4, 16, false, "FF  "},
        {255, true, 1, 16, false, "FF"},
        {65535, true, 0, 2, false, "1111111111111111"},
        {10, true, 0, 11, false, "A"},
        {5, true, 3, 10, false, "  5"},
        {5, true, 3, 10, true, "005"},
        {-42, false, 6, 10, false, "   -42"},
        {-42, false, 6, 10, true, "000-42"},  // the sign follows the fill
        {-32768, false, 0, 10, false, "-32768"},
        {32767, false, 0, 10, false, "32767"},
        {7, false, -3, 10, false, "7  "},
        {-5, false, -4, 10, true, "-5  "},
        {-1, false, 0, 16, false, "-1"},
        {-32768, false, 0, 16, false, "-8000"},
        {0, false, -1, 10, false, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        STRING s(20);
        // Old text that must vanish completely, even behind a result as short as "0".
        s = "junk";
        bool whole = c.asUnsigned ? s.FromUnsigned(static_cast<uint16_t>(c.value), c.width, c.base, c.zeroFill)
                                  : s.FromInteger(static_cast<INTEGER>(c.value), c.width, c.base, c.zeroFill);
        EXPECT_TRUE(whole);
        EXPECT_HOLDS(c.text, s);
    }
    STRING s(10);
    // Takes the magnitude and the sign apart: 5 with the flag true is -5, right-aligned in 4
    // places.
    EXPECT_TRUE(s.FromNumber(5, 4, true, 10, false));
    EXPECT_HOLDS("  -5", s);
}

TEST(StringFromInteger, ThirtyTwoBit)
{
    // INT32_MIN tests the magnitude 2147483648, which int32_t cannot hold. Base 8 fills with zeros
    // although zeroFill is false, so -7 in width 5 is "000-7".
    struct Case {
        int32_t value;
        INTEGER width, base;
        bool zeroFill;
        const char *text;
    } cases[] = {
        {100000, 8, 10, true, "00100000"},
        {-2147483647, 0, 10, false, "-2147483647"},
        {INT32_MIN, 0, 10, false, "-2147483648"},
        {INT32_MIN, 0, 16, false, "-80000000"},
        {INT32_MAX, 0, 2, false, "1111111111111111111111111111111"},
        {255, 0, 2, false, "11111111"},
        {0, 3, 10, false, "  0"},
        {-7, -4, 10, false, "-7  "},
        {-7, 5, 8, false, "000-7"},
        {1234567890, 0, 16, false, "499602D2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The base 2 row alone needs 31 places, and the text does not grow to make room.
        STRING s(40);
        EXPECT_TRUE(s.FromLong(c.value, c.width, c.base, c.zeroFill));
        EXPECT_HOLDS(c.text, s);
    }
}

// Every count of decimal digits, at both ends, against the C library's
// formatting: without a field, in right- and left-aligned fields, in a buffer
// with exactly the room and in one a character short (which keeps the start).
TEST(StringFromInteger, EveryDecimalLengthAsPrintfGivesIt)
{
    // Ten powers of ten with three values each and their negatives make 60 entries, and INT32_MIN
    // is the 61st.
    int32_t values[64];
    int count = 0;
    // 64 bits wide because the step after 1000000000 gives 10000000000, which ends the loop but
    // would overflow an int32_t.
    for (int64_t power = 1; power <= INT32_MAX; power *= 10)
        for (int64_t v = power - 1; v <= power + 1; ++v)
            if (v <= INT32_MAX) {
                values[count++] = static_cast<int32_t>(v);
                values[count++] = static_cast<int32_t>(-v);
            }
    // Added by hand: negating a positive int32_t never produces it.
    values[count++] = INT32_MIN;
    for (int i = 0; i < count; ++i) {
        const int32_t v = values[i];
        SCOPED_TRACE(v);
        char expected[16];
        struct {
            INTEGER width;
            const char *format;
        } layouts[] = {{0, "%ld"}, {12, "%12ld"}, {-12, "%-12ld"}};
        for (const auto &layout : layouts) {
            snprintf(expected, sizeof expected, layout.format, static_cast<long>(v));
            const INTEGER size = static_cast<INTEGER>(strlen(expected));
            // Room for just the formatted characters, field blanks included, so the result must
            // count as whole.
            STRING exact(size);
            EXPECT_TRUE(exact.FromLong(v, layout.width, 10, false));
            EXPECT_HOLDS(expected, exact);
            // One place less must return false even when only a trailing blank is lost, as with 9
            // in width -12. For a single digit without a field the room is 0 and the text becomes
            // empty.
            STRING shorter(static_cast<INTEGER>(size - 1));
            EXPECT_FALSE(shorter.FromLong(v, layout.width, 10, false));
            expected[size - 1] = 0;
            EXPECT_HOLDS(expected, shorter);
        }
        STRING text(12);
        ASSERT_TRUE(text.FromLong(v, 0, 10, false));
        int32_t back = 0;
        EXPECT_TRUE(text.ToLong(back));
        EXPECT_EQ(v, back);
    }
}

// A refused base still changes the string: the old text is cleared, and the width of 3 adds no
// blanks.
TEST(StringFromInteger, BaseOutsideTwoToSixteenGivesEmptyText)
{
    const INTEGER bases[] = {0, 1, 17, 36, -2, -16};
    for (INTEGER base : bases) {
        SCOPED_TRACE(base);
        STRING s("junk");
        EXPECT_FALSE(s.FromUnsigned(5, 3, base, false));
        EXPECT_HOLDS("", s);
        s = "junk";
        EXPECT_FALSE(s.FromInteger(-5, 0, base, false));
        EXPECT_HOLDS("", s);
        s = "junk";
        EXPECT_FALSE(s.FromLong(5, 0, base, true));
        EXPECT_HOLDS("", s);
    }
}

TEST(StringFromInteger, KeepsWhatFitsAndNeverGrows)
{
    STRING three(3);
    // The start of the text is kept, so 12345 becomes "123", and the capacity stays at 4.
    EXPECT_FALSE(three.FromUnsigned(12345, 0, 10, false));
    EXPECT_HOLDS("123", three);
    EXPECT_EQ(4, three.Capacity());

    char buffer[4];
    STRING lent(3, buffer);
    EXPECT_FALSE(lent.FromLong(INT32_MIN, 0, 10, false));
    EXPECT_HOLDS("-21", lent);
    // The full field would be "000005"; its first three places are all fill, so the digit itself
    // is lost.
    EXPECT_FALSE(lent.FromInteger(5, 6, 10, true));
    EXPECT_HOLDS("000", lent);
    EXPECT_TRUE(lent.FromInteger(-12, 0, 10, false));
    EXPECT_HOLDS("-12", lent);

    STRING ten(10);
    EXPECT_FALSE(ten.FromUnsigned(1, 32767, 10, false));
    EXPECT_HOLDS("          ", ten);
    // -32768 has no positive counterpart in INTEGER, so the field's size cannot be had by negating
    // it in 16 bits. The digit comes first and blanks fill the other nine places.
    EXPECT_FALSE(ten.FromInteger(5, -32768, 10, false));
    EXPECT_HOLDS("5         ", ten);

    // Without a buffer there is nowhere to write: the call fails and does not allocate one.
    STRING none(-1);
    EXPECT_FALSE(none.FromUnsigned(1, 0, 10, false));
    EXPECT_NO_BUFFER(none);
}

// Characters before the first digit are skipped, a minus sign among them, so "-12" reads as 12.
// The overflow check comes before a digit is added: 6553 * 10 + 6 exceeds 65535, so "65536" stops
// at 6553.
TEST(StringToInteger, Unsigned)
{
    struct Case {
        const char *text;
        bool valid;
        uint16_t out;  // digits read so far when not valid
    } cases[] = {
        {"65535", true, 65535}, {"65536", false, 6553}, {" 12 ", true, 12}, {"12a", false, 12},
        {"x12", true, 12},      {"-12", true, 12},      {"", false, 0},     {"1 2", false, 1},
        {"007", true, 7},       {"12\t", true, 12},     {"abc", false, 0},  {"99999", false, 9999},
        {"0", true, 0},         {"6553 ", true, 6553},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // A value no row expects, which shows that the output is written on success and on
        // failure.
        uint16_t out = 4321;
        EXPECT_EQ(c.valid, STRING(c.text).ToUnsigned(out));
        EXPECT_EQ(c.out, out);
    }
}

TEST(StringToInteger, Signed16)
{
    const INTEGER kUntouched = 4321;
    // Signs and blanks may mix before the digits, and one minus is enough: "--5" is -5, not 5. A
    // tab is accepted after the number but not before it. "- " has nothing but sign and blank and
    // gives 0; "x" leaves the output alone.
    struct Case {
        const char *text;
        bool valid;
        INTEGER out;
    } cases[] = {
        {"-32768", true, -32768}, {"32767", true, 32767}, {"32768", false, kUntouched},
        {"-32769", false, kUntouched}, {"+ 12", true, 12}, {"--5", true, -5},
        {"\t5", false, kUntouched}, {"5\t", true, 5},     {"1 2", false, kUntouched},
        {"", false, 0},             {"+", false, 0},      {"- ", false, 0},
        {"x", false, kUntouched},   {"5-", false, kUntouched}, {"-0", true, 0},
        {"  -  7  ", true, -7},     {"99999", false, kUntouched},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        INTEGER out = kUntouched;
        EXPECT_EQ(c.valid, STRING(c.text).ToInteger(out));
        EXPECT_EQ(c.out, out);
    }
}

TEST(StringToInteger, Signed32)
{
    const int32_t kUntouched = 4321;
    // Leading zeros do not count towards overflow, so a long text can still be in range. The limit
    // depends on the sign: 2147483648 is accepted only after a minus.
    struct Case {
        const char *text;
        bool valid;
        int32_t out;
    } cases[] = {
        {"2147483647", true, INT32_MAX},   {"-2147483648", true, INT32_MIN},
        {"2147483648", false, kUntouched}, {"-2147483649", false, kUntouched},
        {"  -12 ", true, -12},             {"", false, 0},
        {"12x", false, kUntouched},        {"+100000", true, 100000},
        {"\t1", false, kUntouched},        {"21474836470", false, kUntouched},
        {"00000000002147483647", true, INT32_MAX}, {"-000000002147483648", true, INT32_MIN},
        {"0000000002147483648", false, kUntouched}, {" + -7\t", true, -7},
        {"- +", false, 0},                 {"7 -", false, kUntouched},
        // A text that starts like a plain number and then is not one.
        {"-", false, 0},                   {"-0", true, 0},
        {"12 ", true, 12},                 {"-12x", false, kUntouched},
        {"--5", true, -5},                 {"-+5", true, -5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        int32_t out = kUntouched;
        EXPECT_EQ(c.valid, STRING(c.text).ToLong(out));
        EXPECT_EQ(c.out, out);
    }
    int32_t out = kUntouched;
    // A string without a buffer reads like an empty text: false, and the output set to 0.
    EXPECT_FALSE(STRING(-1).ToLong(out));
    EXPECT_EQ(0, out);
}

TEST(StringToInteger, RoundTrips)
{
    const int32_t values[] = {0, 1, -1, 9, -10, 32767, -32768, 65535, 100000, INT32_MAX, INT32_MIN};
    for (int32_t v : values) {
        SCOPED_TRACE(v);
        STRING s(12);
        ASSERT_TRUE(s.FromLong(v, 0, 10, false));
        int32_t back = 0;
        EXPECT_TRUE(s.ToLong(back));
        EXPECT_EQ(v, back);
        // Only values that fit 16 bits go through ToInteger as well; 65535, for one, would be
        // refused.
        if (v >= INT16_MIN && v <= INT16_MAX) {
            INTEGER small = 0;
            EXPECT_TRUE(s.ToInteger(small));
            EXPECT_EQ(v, small);
        }
    }
}

// ToLong reads up to the terminating zero, the other readers up to the length:
// they differ for a text written through Text() without SetLength.
TEST(StringToInteger, LongReadsToTheTerminator)
{
    STRING s(10);
    // Writes the characters but leaves the stored length at 0, so ToLong finds 123 while ToInteger
    // sees an empty text and sets its output to 0.
    strcpy(s.Text(), "123");
    int32_t asLong = 0;
    EXPECT_TRUE(s.ToLong(asLong));
    EXPECT_EQ(123, asLong);
    INTEGER asInteger = 7;
    EXPECT_FALSE(s.ToInteger(asInteger));
    EXPECT_EQ(0, asInteger);

    // With no zero inside the capacity the text ends at its last place, and
    // nothing past the capacity is read, not even to check for blanks.
    char buffer[6] = {'x', 'x', 'x', 'x', '9', 0};
    STRING lent(3, buffer);
    // Overwrites all four places of the capacity, the terminator's too. Reading on would meet the
    // '9' behind them and turn "12" with blanks into an invalid text.
    memcpy(buffer, "12  ", 4);
    asLong = 0;
    EXPECT_TRUE(lent.ToLong(asLong));
    EXPECT_EQ(12, asLong);
}
