// The character classes and case of the "C" locale, for every byte and EOF.
#include <gtest/gtest.h>

#include <ctype.h>
#include <stdio.h>
#include <string.h>

namespace {

// The members of a class, as a range test: c in [from, to] or in extra.
struct Members {
    // Both ends are included. With from greater than to the range is empty and extra alone
    // decides, as for ispunct's {1, 0}.
    int from, to;
    const char *extra;
};

// strchr also finds the terminator, so without the test for 0 the zero byte would be in every
// class. It belongs to iscntrl through the range 0 to 31.
bool In(const Members &m, int c) { return (c >= m.from && c <= m.to) || (c != 0 && strchr(m.extra, c) != nullptr); }

const char kPunctuation[] = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";

} // namespace

TEST(Ctype, EveryByteIsInItsClassesOnly)
{
    const struct {
        const char *name;
        int (*test)(int);
        Members members;
    } classes[] = {
        {"isdigit", isdigit, {'0', '9', ""}},
        {"isupper", isupper, {'A', 'Z', ""}},
        {"islower", islower, {'a', 'z', ""}},
        {"isxdigit", isxdigit, {'0', '9', "abcdefABCDEF"}},
        {"isblank", isblank, {' ', ' ', "\t"}},
        {"isspace", isspace, {'\t', '\r', " "}},
        {"iscntrl", iscntrl, {0, 31, "\x7F"}},
        {"isprint", isprint, {' ', '~', ""}},
        {"isgraph", isgraph, {'!', '~', ""}},
        {"ispunct", ispunct, {1, 0, kPunctuation}},
        {"isalpha", isalpha, {'A', 'Z', "abcdefghijklmnopqrstuvwxyz"}},
        {"isalnum", isalnum, {'0', '9', "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"}},
    };
    for (const auto &k : classes) {
        SCOPED_TRACE(k.name);
        // A class function may return any nonzero value for a member, so the result is reduced to
        // true or false before it is compared.
        for (int c = 0; c < 256; ++c)
            EXPECT_EQ(In(k.members, c), k.test(c) != 0) << "byte " << c;
        EXPECT_EQ(0, k.test(EOF));
    }
}

TEST(Ctype, CaseChangesOnlyAsciiLetters)
{
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        // The cases lie 32 apart: 'a' is 97 and 'A' is 65. Bytes from 128 up come back unchanged.
        EXPECT_EQ(c >= 'a' && c <= 'z' ? c - 32 : c, toupper(c));
        EXPECT_EQ(c >= 'A' && c <= 'Z' ? c + 32 : c, tolower(c));
    }
    EXPECT_EQ(EOF, toupper(EOF));
    EXPECT_EQ(EOF, tolower(EOF));
}
