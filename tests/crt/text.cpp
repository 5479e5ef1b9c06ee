// The text, memory and floating-point routines give the same results on
// both targets.
#include <gtest/gtest.h>

#include <errno.h>
#include <math.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

TEST(CrtText, LengthCopyCompare)
{
    char buffer[8];
    EXPECT_EQ(0u, strlen(""));
    // strcpy returns its destination, so the length is that of the copy.
    EXPECT_EQ(5u, strlen(strcpy(buffer, "hello")));
    EXPECT_STREQ("hello", buffer);
    // Only the sign of a comparison is checked, since C promises nothing about its size.
    EXPECT_LT(strcmp("a", "b"), 0);
    EXPECT_GT(strcmp("\xE9", "a"), 0);  // bytes compare unsigned
    EXPECT_EQ(0, strcasecmp("MiXeD", "mixed"));
    // The count ends just before the characters that differ.
    EXPECT_EQ(0, strncmp("abcX", "abcY", 3));
}

TEST(CrtText, CharacterSearch)
{
    const char *text = "a.b.c";
    EXPECT_EQ(text + 1, strchr(text, '.'));
    EXPECT_EQ(nullptr, strchr(text, 'x'));
    EXPECT_EQ(text + 5, strchr(text, 0));  // the terminator is part of the text
}

TEST(CrtText, MemoryRoutinesHandleOverlap)
{
    char buffer[] = "abcdef";
    // The target starts inside the source, so the bytes must be moved from the end: a plain
    // forward copy would spread the first one and give "aaaaaf".
    memmove(buffer + 1, buffer, 4);
    EXPECT_STREQ("aabcdf", buffer);
    // Now the target lies before the source, where a copy from the end would read bytes it had
    // already overwritten.
    memmove(buffer, buffer + 2, 4);
    EXPECT_STREQ("bcdfdf", buffer);
    memset(buffer, 'z', 2);
    EXPECT_EQ(0, memcmp(buffer, "zzdf", 4));
}

// Cutting texts short is what strncpy and strncat are tested for.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wstringop-truncation"
#endif

TEST(CrtText, CopiesAndJoinsKeepToTheirCounts)
{
    char buffer[8];
    // The x bytes show how far each call writes.
    memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(buffer, strncpy(buffer, "ab", 5));
    EXPECT_EQ(0, memcmp(buffer, "ab\0\0\0xxx", 8));  // padded with zeros to the count
    // The zero after "abc" is left from the call before.
    strncpy(buffer, "abcdefgh", 3);
    EXPECT_EQ(0, memcmp(buffer, "abc\0\0xxx", 8));    // no terminator of its own
    strcpy(buffer, "ab");
    EXPECT_STREQ("abcd", strcat(buffer, "cd"));
    // The count limits what is added, and strncat writes a terminator after it.
    EXPECT_STREQ("abcdef", strncat(buffer, "efgh", 2));
    // Seven characters and the terminator fill the buffer exactly.
    EXPECT_STREQ("abcdefg", strncat(buffer, "g", 5));
    // stpcpy returns the address of the terminator it wrote, not the start.
    EXPECT_EQ(buffer + 2, stpcpy(buffer, "xy"));
    EXPECT_EQ(3u, strnlen("abc", 10));
    EXPECT_EQ(2u, strnlen("abc", 2));
    EXPECT_EQ(0, strcoll("same", "same"));
    EXPECT_LT(strcoll("B", "a"), 0);  // bytes, as the "C" locale orders
    // In the "C" locale the transformed text is the text itself; the result is its length without
    // the terminator.
    EXPECT_EQ(5u, strxfrm(buffer, "hello", sizeof buffer));
    EXPECT_STREQ("hello", buffer);
}

TEST(CrtText, Searches)
{
    const char *text = "path\\to\\file.txt";
    EXPECT_EQ(text + 7, strrchr(text, '\\'));
    EXPECT_EQ(nullptr, strrchr(text, '/'));
    // The text has 16 characters, and as with strchr the terminator can be found.
    EXPECT_EQ(text + 16, strrchr(text, 0));
    EXPECT_EQ(text + 8, strstr(text, "file"));
    EXPECT_EQ(text, strstr(text, ""));
    EXPECT_EQ(nullptr, strstr(text, "txt2"));
    EXPECT_EQ(nullptr, strstr("", "a"));
    const char *repeats = "aaab";
    // The match begun at the first a fails at the third character; the search must go on from the
    // second a, not from where it failed.
    EXPECT_EQ(repeats + 1, strstr(repeats, "aab"));
    EXPECT_EQ(3u, strspn("  \tword", " \t"));
    EXPECT_EQ(0u, strspn("word", ""));
    EXPECT_EQ(4u, strcspn("word.ext", ".:"));
    // With nothing to stop at, the span is the whole text.
    EXPECT_EQ(8u, strcspn("word.ext", ""));
    // The earliest character from the set counts, whatever its place in the set: the backslash at
    // 4 comes before the point at 12.
    EXPECT_EQ(text + 4, strpbrk(text, ".\\"));
    EXPECT_EQ(nullptr, strpbrk(text, "?*"));
    const unsigned char bytes[] = {1, 0, 0xE9, 7};
    EXPECT_EQ(bytes + 2, memchr(bytes, 0xE9, sizeof bytes));  // past a zero, unsigned
    // The 7 is the fourth byte, just outside the count.
    EXPECT_EQ(nullptr, memchr(bytes, 7, 3));
}

TEST(CrtText, SearchesKeepTheTextsConstness)
{
    char changeable[] = "a=b";
    // Compiles only if strchr gives a char * for a changeable text; the const text below gets a
    // const pointer.
    char *found = strchr(changeable, '=');
    *found = ':';
    EXPECT_STREQ("a:b", changeable);
    const char *fixed = "x.y";
    const char *dot = strrchr(fixed, '.');
    EXPECT_EQ(fixed + 1, dot);
}

TEST(CrtText, StrtokSplitsAtRunsOfSeparators)
{
    // An array and not a pointer to a literal, because strtok writes a terminator over the
    // separator behind each token.
    char line[] = ",,one, two,,three,";
    const char *expected[] = {"one", "two", "three"};
    int n = 0;
    // The first call names the text; a null pointer then goes on from the place strtok remembers.
    for (char *token = strtok(line, ", "); token != nullptr; token = strtok(nullptr, ", ")) {
        // Ends the test before a surplus token would index past expected.
        ASSERT_LT(n, 3);
        EXPECT_STREQ(expected[n++], token);
    }
    EXPECT_EQ(3, n);
    // Once the text is used up, further calls keep returning null.
    EXPECT_EQ(nullptr, strtok(nullptr, ","));
    char blank[] = " , ";
    EXPECT_EQ(nullptr, strtok(blank, ", "));
}

TEST(CrtText, CaseFoldingComparisons)
{
    EXPECT_EQ(0, strncasecmp("ABCx", "abcy", 3));
    // c sorts before d once case is ignored; by plain bytes "abc" would come after "ABD".
    EXPECT_LT(strncasecmp("abc", "ABD", 3), 0);
    EXPECT_GT(strcasecmp("b", "A"), 0);
    // A text that is the beginning of the other sorts first.
    EXPECT_LT(strcasecmp("ab", "ABC"), 0);
    EXPECT_NE(0, strcasecmp("\xC9", "\xE9"));  // bytes from 80h keep their case
    EXPECT_EQ(0, strncasecmp("x", "y", 0));
}

TEST(CrtText, CopiesInTheHeap)
{
    // The copies come from malloc, so the caller frees each one.
    char *copy = strdup("doskit");
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("doskit", copy);
    free(copy);
    copy = strndup("doskit", 3);
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("dos", copy);
    free(copy);
    // A count beyond the end stops at the terminator.
    copy = strndup("ab", 10);
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("ab", copy);
    free(copy);
}

TEST(CrtText, ErrorTexts)
{
    EXPECT_STREQ("Numerical result out of range", strerror(ERANGE));
    EXPECT_STREQ("Cannot allocate memory", strerror(ENOMEM));
    EXPECT_STREQ("Invalid argument", strerror(EINVAL));
    EXPECT_STREQ("Numerical argument out of domain", strerror(EDOM));
    EXPECT_STREQ("Success", strerror(0));
    EXPECT_STREQ("Unknown error 9999", strerror(9999));
    // The lowest int, whose sign cannot be turned round within an int; it is written as a
    // subtraction because 2147483648 is no int.
    EXPECT_STREQ("Unknown error -2147483648", strerror(-2147483647 - 1));
}

TEST(CrtMath, PowersOfTenMatchTheHost)
{
    // The real formatter rounds with these: they must be the nearest doubles.
    EXPECT_EQ(1.0, pow(10.0, 0.0));
    EXPECT_EQ(0.1, pow(10.0, -1.0));
    EXPECT_EQ(0.001, pow(10.0, -3.0));
    EXPECT_EQ(1e-7, pow(10.0, -7.0));
    EXPECT_EQ(1e15, pow(10.0, 15.0));
    // A fractional power need only be close, unlike the powers of ten above.
    EXPECT_NEAR(1.4142135623730951, pow(2.0, 0.5), 1e-15);
}

TEST(CrtMath, RoundingSquareRootsAndRemainders)
{
    EXPECT_EQ(1.4142135623730951, sqrt(2.0));
    EXPECT_EQ(3.0, sqrt(9.0));
    EXPECT_EQ(2.5, fabs(-2.5));
    EXPECT_EQ(-3.0, floor(-2.5));
    EXPECT_EQ(2.0, floor(2.9));
    EXPECT_EQ(-2.0, ceil(-2.5));
    EXPECT_EQ(3.0, ceil(2.1));
    // -0 equals 0 in a comparison, so only the sign bit can tell them apart.
    EXPECT_TRUE(signbit(ceil(-0.5)));  // -0
    // Far too large for any integer type, so floor cannot go by way of one.
    EXPECT_EQ(1e300, floor(1e300));
    EXPECT_EQ(1.5, fmod(7.5, 2.0));
    // The remainder takes the sign of the first operand.
    EXPECT_EQ(-1.5, fmod(-7.5, 2.0));
    EXPECT_EQ(1.0, fmod(1e20, 3.0));  // exact, however many steps it takes
    // The double nearest 0.1 is slightly above a tenth, so it goes into 5 only 49 times and leaves
    // almost one more.
    EXPECT_EQ(0.09999999999999973, fmod(5.0, 0.1));
    // NaNs, read from their bits: DOSBox's x87 gets comparisons with NaN wrong.
    const double nans[] = {fmod(1.0, 0.0), fmod(-HUGE_VAL, 2.0)};
    for (double nan : nans) {
        uint64_t bits;
        memcpy(&bits, &nan, sizeof bits);
        // The exponent bits are all ones for a nan and for an infinity alike; the fraction,
        // checked next, must not be zero for a nan.
        EXPECT_EQ(0x7FF0000000000000ULL, bits & 0x7FF0000000000000ULL);
        EXPECT_NE(0u, bits & 0x000FFFFFFFFFFFFFULL);
    }
}
