// printf and snprintf format alike on both targets.
#include <gtest/gtest.h>

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

namespace {

// Each result carries its own text, so a whole table of them can exist at once.
struct Printed {
    char text[48];
    // What vsnprintf returned: the length of the full text, even if the array had cut it.
    int length;
};

// The attribute lets the compiler check the arguments against the format string, as it does for
// printf itself.
Printed Print(const char *format, ...) __attribute__((format(printf, 1, 2)));

Printed Print(const char *format, ...)
{
    Printed p;
    va_list arguments;
    va_start(arguments, format);
    p.length = vsnprintf(p.text, sizeof p.text, format, arguments);
    va_end(arguments);
    return p;
}

} // namespace

TEST(CrtPrint, ConversionsWidthsAndFlags)
{
    // All the Print calls run while the table is being built, before the loop checks the first
    // row.
    const struct {
        Printed actual;
        const char *expected;
    } cases[] = {
        {Print("%d", 0), "0"},
        {Print("%d|%i", -42, 42), "-42|42"},
        {Print("%d", -2147483647 - 1), "-2147483648"},
        {Print("%u", 4294967295u), "4294967295"},
        {Print("%x %X", 0xbeefu, 0xbeefu), "beef BEEF"},
        {Print("%ld %li", -100000L, 2147483647L), "-100000 2147483647"},
        {Print("%lu %lx %lX", 4000000000ul, 0xabcdef12ul, 0xabcdef12ul), "4000000000 abcdef12 ABCDEF12"},
        {Print("[%5d]", 42), "[   42]"},
        {Print("[%-5d]", 42), "[42   ]"},
        {Print("[%05d]", -42), "[-0042]"},
        {Print("[%04x]", 0xau), "[000a]"},
        {Print("[%08lX]", 0x1234abcdul), "[1234ABCD]"},
        {Print("[%2d]", 12345), "[12345]"},  // a width is a minimum
        {Print("%c%c", 'o', 'k'), "ok"},
        {Print("[%3c][%-3c]", 'z', 'z'), "[  z][z  ]"},
        {Print("%s", "abc"), "abc"},
        {Print("[%6s][%-6s]", "abc", "abc"), "[   abc][abc   ]"},
        {Print("100%%"), "100%"},
        {Print("%s=%02d\n", "n", 5), "n=05\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_STREQ(c.expected, c.actual.text);
        EXPECT_EQ(static_cast<int>(strlen(c.expected)), c.actual.length);
    }
}

// Cutting the text short is what this test is about.
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wformat-truncation"
#endif

TEST(CrtPrint, SnprintfKeepsWhatFits)
{
    char buffer[4] = "zzz";
    // The count is that of the whole text, 6, while the buffer keeps three digits and the final
    // zero.
    EXPECT_EQ(6, snprintf(buffer, sizeof buffer, "%d", 123456));
    EXPECT_STREQ("123", buffer);
    // With size 0 not even a final zero is written, so "123" from the call before must survive.
    EXPECT_EQ(5, snprintf(buffer, 0, "%s", "abcde"));  // nothing written
    EXPECT_STREQ("123", buffer);
    // Size 1 has room for the final zero alone, which does replace the "1".
    EXPECT_EQ(0, snprintf(buffer, 1, "%s", ""));
    EXPECT_STREQ("", buffer);
}

// The first count is 14 for "printf check: ", 3 for the padded 7, and one each for "|" and the
// newline: 19.
TEST(CrtPrint, PrintfCountsWhatItWrites)
{
    // The line lands in the test log; "\n" counts once, whatever the
    // console makes of it.
    EXPECT_EQ(19, printf("printf check: %3d|\n", 7));
    EXPECT_EQ(0, printf("%s", ""));
}
