// sscanf's "%x", "%hx", "%s" and "%n" read alike on both targets.
#include <gtest/gtest.h>

#include <stdio.h>

namespace {

// None of the tables expects this as a number read, so finding it again proves that sscanf stored
// nothing. The test for shorts uses its low half, 0x5A5A.
const unsigned kUntouched = 0x5A5A5A5Au;

struct NumberCase {
    const char *input;
    int result;        // sscanf's return
    unsigned value;    // kUntouched when nothing is stored
    // Counted from the start of the input, skipped blanks included.
    int consumed;      // -1 when "%n" is not reached
};

} // namespace

// The result is -1 when the input ends before the conversion meets a character, and 0 when a
// character is there but cannot start a number. "%n" stores its count without adding to the
// result, so a full read returns 1. In " \t\n12z" three blanks and two digits make 5 consumed.
TEST(CrtScan, HexIntoUnsignedInt)
{
    const NumberCase cases[] = {
        {"", -1, kUntouched, -1},
        {" \t\r\n", -1, kUntouched, -1},
        {"abc", 1, 0xABC, 3},
        {" \t\n12z", 1, 0x12, 5},
        {"+ff", 1, 0xFF, 3},
        {"-1", 1, 0xFFFFFFFFu, 2},
        {"-f", 1, 0xFFFFFFF1u, 2},
        {"0X1f", 1, 0x1F, 4},
        {"-0x10", 1, 0xFFFFFFF0u, 5},
        {"0xg", 1, 0, 2},    // the prefix alone is the number 0
        {"0x0x5", 1, 0, 3},
        {"00012", 1, 0x12, 5},
        {"DEADbeef", 1, 0xDEADBEEFu, 8},
        {"12345678 9", 1, 0x12345678u, 8},
        {"x5", 0, kUntouched, -1},
        {"g", 0, kUntouched, -1},
        {"-", 0, kUntouched, -1},
        {"+", 0, kUntouched, -1},
        {"- 5", 0, kUntouched, -1},  // no blank between sign and digits
    };
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(c.input);
        // Set afresh for each case, or a value stored by the case before could pass for this
        // one's.
        unsigned value = kUntouched;
        int consumed = -1;
        EXPECT_EQ(c.result, sscanf(c.input, "%x%n", &value, &consumed));
        EXPECT_EQ(c.value, value);
        EXPECT_EQ(c.consumed, consumed);
    }
}

// The number is read whole and then cut to 16 bits: "12345" leaves 0x2345, and "-10001" is
// 0xFFFEFFFF in 32 bits, which leaves 0xFFFF. The digits cut off still count as consumed.
TEST(CrtScan, HexIntoUnsignedShortKeepsTheLow16Bits)
{
    const NumberCase cases[] = {
        {"ffff", 1, 0xFFFF, 4},
        {"10000", 1, 0, 5},
        {"12345", 1, 0x2345, 5},
        {"1ffff", 1, 0xFFFF, 5},
        {"7fffffff", 1, 0xFFFF, 8},
        {"-1", 1, 0xFFFF, 2},
        {"-8000", 1, 0x8000, 5},
        {"-10001", 1, 0xFFFF, 6},
        {"0x00000000012", 1, 0x12, 13},
        {"z", 0, 0x5A5A, -1},
    };
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(c.input);
        unsigned short value = 0x5A5A;
        int consumed = -1;
        EXPECT_EQ(c.result, sscanf(c.input, "%hx%n", &value, &consumed));
        EXPECT_EQ(c.value, value);
        EXPECT_EQ(c.consumed, consumed);
    }
}

TEST(CrtScan, WordsStopAtWhiteSpaceOrWidth)
{
    const struct {
        const char *input;
        const char *format;
        int result;
        // "?" is what the buffer holds beforehand, so it stands for nothing stored.
        const char *word;
        // The width limits the word but not the blanks before it: "  ab cd" with "%3s" skips two
        // blanks and takes "ab", 4 in all.
        int consumed;
    } cases[] = {
        {"", "%s%n", -1, "?", -1},
        {" \t", "%s%n", -1, "?", -1},
        {"a b", "%s%n", 1, "a", 1},
        {"  word\tnext", "%s%n", 1, "word", 6},
        {"-x:5", "%s%n", 1, "-x:5", 4},
        {"\xE9t\xE9\n", "%s%n", 1, "\xE9t\xE9", 3},
        {"abcdef", "%3s%n", 1, "abc", 3},
        {"  ab cd", "%3s%n", 1, "ab", 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        char word[16] = "?";
        int consumed = -1;
        // Every format in the table takes one text and one int, so a single call serves them all.
        EXPECT_EQ(c.result, sscanf(c.input, c.format, word, &consumed));
        EXPECT_STREQ(c.word, word);
        EXPECT_EQ(c.consumed, consumed);
    }
}

// The checks share a, b and word, so a value left by one is still there for the next; each number
// expected after a call differs from what was there before.
TEST(CrtScan, FormatsWithSeveralParts)
{
    unsigned a = 0, b = 0;
    char word[8] = "";
    EXPECT_EQ(2, sscanf("1f name", "%x %s", &a, word));
    EXPECT_EQ(0x1Fu, a);
    EXPECT_STREQ("name", word);
    EXPECT_EQ(2, sscanf("3:4", "%x:%x", &a, &b));
    EXPECT_EQ(4u, b);
    EXPECT_EQ(1, sscanf("5;6", "%x:%x", &a, &b));  // the literal stops it
    EXPECT_EQ(5u, a);
    EXPECT_EQ(1, sscanf("7", "%x %x", &a, &b));    // input ends after one
    // The literal fails before any conversion, but there was input, so the result is 0 and not -1.
    EXPECT_EQ(0, sscanf("b:5", "a:%x", &a));
    // The blank in the format uses up the whole input, so the conversion meets its end.
    EXPECT_EQ(-1, sscanf("  ", " %x", &a));
    EXPECT_EQ(1, sscanf("1 2", "%*x%x", &a));     // '*' reads without storing
    EXPECT_EQ(2u, a);
    // "%%" matches one percent sign and stores nothing, so only the 9 is counted.
    EXPECT_EQ(1, sscanf("%9", "%%%x", &a));
    EXPECT_EQ(9u, a);
    EXPECT_EQ(1, sscanf("12345", "%2x", &a));     // a width limits the digits
    EXPECT_EQ(0x12u, a);
}
