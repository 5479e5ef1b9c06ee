// The printf family's integer, character, string and pointer conversions,
// its %n and its handling of a conversion it does not know, case by case
// against the host C library's output.
#include <stddef.h>
#include <stdint.h>

#include "format_check.h"

TEST(CrtFormat, SignedIntegersWithFlagsWidthsAndPrecisions)
{
    ExpectFormat("0", "%d", 0);
    ExpectFormat("-1|2147483647", "%d|%i", -1, 2147483647);
    ExpectFormat("-2147483648", "%d", -2147483647 - 1);
    ExpectFormat("+5|-5", "%+d|%+d", 5, -5);
    ExpectFormat(" 5|-5", "% d|% d", 5, -5);
    ExpectFormat("[  -42]", "[%5d]", -42);
    ExpectFormat("[-42  ]", "[%-5d]", -42);
    ExpectFormat("[-0042]", "[%05d]", -42);
    ExpectFormat("[007]", "[%.3d]", 7);
    ExpectFormat("[-007]", "[%.3d]", -7);
    ExpectFormat("[    -007]", "[%8.3d]", -7);
    ExpectFormat("[]", "[%.0d]", 0);
    ExpectFormat("[     ]", "[%5.0d]", 0);
    ExpectFormat("[+]", "[%+.0d]", 0);
    ExpectFormat("[    42]", "[%*d]", 6, 42);
    ExpectFormat("[42    ]", "[%-*d]", 6, 42);
    ExpectFormat("[42    ]", "[%*d]", -6, 42);
    ExpectFormat("[0003]", "[%.*d]", 4, 3);
    ExpectFormat("[3]", "[%.*d]", -1, 3);
    ExpectFormat("[1234567]", "[%'d]", 1234567);
    ExpectFormat("[12345]", "[%2d]", 12345);
}

TEST(CrtFormat, UnsignedOctalAndHexadecimal)
{
    ExpectFormat("4294967295", "%u", 4294967295u);
    ExpectFormat("10|010", "%o|%#o", 8u, 8u);
    ExpectFormat("0|0|", "%#o|%#.0o|%.0o", 0u, 0u, 0u);
    ExpectFormat("[010]", "[%#.3o]", 8u);
    ExpectFormat("[  010]", "[%#5o]", 8u);
    ExpectFormat("ff|FF", "%x|%X", 255u, 255u);
    ExpectFormat("0xff|0XFF", "%#x|%#X", 255u, 255u);
    ExpectFormat("[0][][]", "[%#x][%#.0x][%.0x]", 0u, 0u, 0u);
    ExpectFormat("[0x0000ff]", "[%#08x]", 255u);
    ExpectFormat("[0xff    ]", "[%#-8x]", 255u);
    ExpectFormat("[0x00ff]", "[%#.4x]", 255u);
    ExpectFormat("[    0X0ABC]", "[%#10.4X]", 0xabcu);
}

TEST(CrtFormat, LengthModifiers)
{
    ExpectFormat("44|-56|44|ff", "%hhd|%hhd|%hhu|%hhx", 300, 200, 300, -1);
    ExpectFormat("4464|-25536|65535", "%hd|%hd|%hu", 70000, 40000, -1);
    ExpectFormat("-2147483648|4294967295|deadbeef", "%ld|%lu|%lx", -2147483647L - 1, 4294967295ul, 0xdeadbeeful);
    ExpectFormat("-9223372036854775808", "%lld", -9223372036854775807LL - 1);
    ExpectFormat("18446744073709551615", "%llu", 18446744073709551615ull);
    ExpectFormat("123456789abcdef|0XFEDCBA9876543210", "%llx|%#llX", 0x123456789abcdefull, 0xfedcba9876543210ull);
    ExpectFormat("1777777777777777777777", "%llo", 01777777777777777777777ull);
    ExpectFormat("[+9223372036854775807  ]", "[%-+22lld]", 9223372036854775807LL);
    ExpectFormat("-5|18446744073709551615", "%jd|%ju", (intmax_t)-5, (uintmax_t)18446744073709551615ull);
    ExpectFormat("12345|abc|-3", "%zu|%zx|%zd", (size_t)12345, (size_t)0xabc, (ptrdiff_t)-3);
    ExpectFormat("-7", "%td", (ptrdiff_t)-7);
    ExpectFormat("[00000000000000000042]", "[%.20llu]", 42ull);
}

TEST(CrtFormat, CharactersAndStrings)
{
    ExpectFormat("ok", "%c%c", 'o', 'k');
    ExpectFormat("[  x][x  ]", "[%3c][%-3c]", 'x', 'x');
    ExpectFormat("abc", "%s", "abc");
    ExpectFormat("[   abc][abc   ]", "[%6s][%-6s]", "abc", "abc");
    ExpectFormat("[ab][    ab][ab    ]", "[%.2s][%6.2s][%-6.2s]", "abc", "abc", "abc");
    ExpectFormat("[]", "[%.0s]", "abc");
    ExpectFormat("[abc]", "[%.10s]", "abc");
    // wint_t as the compiler defines it: the real-mode runtime has no <wchar.h>.
    ExpectFormat("wide|w", "%ls|%lc", L"wide", static_cast<__WINT_TYPE__>(L'w'));
    ExpectFormat("[  wide][wi]", "[%6ls][%.2ls]", L"wide", L"wide");
    ExpectFormat("100%", "100%%");
    ExpectFormat("a", "%s%s%s", "", "a", "");
}

TEST(CrtFormat, Pointers)
{
    ExpectFormat("0x1234", "%p", (void *)0x1234);
    ExpectFormat("[    0x1234][0x1234    ]", "[%10p][%-10p]", (void *)0x1234, (void *)0x1234);
    ExpectFormat("(nil)", "%p", (void *)0);
    ExpectFormat("[     (nil)]", "[%10p]", (void *)0);
}

TEST(CrtFormat, TextEdgeCases)
{
    char text[8] = "zzzzzzz";
    EXPECT_EQ(3, snprintf(text, sizeof text, "a%cb", 0));  // a zero character is written and counted
    EXPECT_EQ(0, memcmp("a\0b", text, 4));
    const char unterminated[3] = {'a', 'b', 'c'};  // a precision stops the reading too
    ExpectFormat("ab", "%.2s", unterminated);
    const char *volatile none = nullptr;
    ExpectFormat("(null)|(null)||", "%s|%.6s|%.5s|", none, none, none);
}

TEST(CrtFormat, CountsWhatWasWrittenSoFar)
{
    int n = -1;
    short s = -1;
    long long wide = -1;
    size_t z = 0;
    intmax_t j = 0;
    char text[32];
    EXPECT_EQ(9, snprintf(text, sizeof text, "ab%ncd%5d%hn%lln%zn%jn", &n, 7, &s, &wide, &z, &j));
    EXPECT_STREQ("abcd    7", text);
    EXPECT_EQ(2, n);
    EXPECT_EQ(9, s);
    EXPECT_EQ(9, wide);
    EXPECT_EQ(9u, z);
    EXPECT_EQ(9, j);

    // The count of the whole text, even where the buffer keeps less; a
    // shorter destination gets the count cut to its size, and nothing next
    // to it is touched.
    struct {
        signed char count;
        char guard;
    } small = {0, 'g'};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-truncation"
    EXPECT_EQ(300, snprintf(text, 4, "%300d%hhn", 1, &small.count));
#pragma GCC diagnostic pop
    EXPECT_EQ(44, small.count);
    EXPECT_EQ('g', small.guard);
}

// Deliberately wrong formats: the compiler's warnings are what a user sees.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-extra-args"

TEST(CrtFormat, UnknownConversionTakesNoArgument)
{
    // The host's C library prints an unknown conversion as it was written,
    // this runtime prints nothing; neither takes an argument for it, so the
    // ones after it stay in place.
    char text[32];
    snprintf(text, sizeof text, "%y|%d|%s", 5, "ok");
    size_t length = strlen(text);
    ASSERT_GE(length, 5u);
    EXPECT_STREQ("|5|ok", text + length - 5);
    snprintf(text, sizeof text, "abc%");  // the host's library counts this as an error
    EXPECT_STREQ("abc", text);
}

#pragma GCC diagnostic pop

// Flags that do not apply to a conversion are ignored, as the compiler's
// warnings say: '0' with '-', with a precision or with %c %s %p, ' ' with
// '+', signs with unsigned conversions. A precision on %p sets its digits.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"

TEST(CrtFormat, FlagsThatDoNotApply)
{
    ExpectFormat("+5", "% +d", 5);
    ExpectFormat("[42   ]", "[%-05d]", 42);
    ExpectFormat("[     042]", "[%08.3d]", 42);
    ExpectFormat("5|5", "%+u|% u", 5u, 5u);
    ExpectFormat("[    00ff]", "[%08.4x]", 255u);
    ExpectFormat("[    x]", "[%05c]", 'x');
    ExpectFormat("[   ab]", "[%05s]", "ab");
    ExpectFormat("[0x00001234]", "[%.8p]", (void *)0x1234);
    ExpectFormat("[0x001234]", "[%08p]", (void *)0x1234);
}

#pragma GCC diagnostic pop

