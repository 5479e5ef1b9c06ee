// Searching, matching, comparing and classifying texts.
#include <gtest/gtest.h>

#include "StringCheck.h"

// Puts STRING's searches, pattern match, comparisons and character classes through tables of
// inputs and expected answers. The searches give an index or -1, the comparisons a byte
// difference, the rest true or false. Null pointers and STRING(-1), which has no buffer, recur
// throughout and behave like an empty text. Case matters to Matches and Compare but not to
// CompareNoCase and ==, which fold ASCII letters alone.
TEST(StringFind, Piece)
{
    // A negative start counts as 0, and an empty piece is not found anywhere. "lo" from 4 fails
    // because only one character of "hello" is left there.
    struct Case {
        const char *sub;
        INTEGER from;
        INTEGER found;
    } cases[] = {
        {"lo", 0, 3},    {"l", 3, 3},   {"l", 4, -1},     {"hello", 0, 0}, {"hello!", 0, -1},
        {"", 0, -1},     {"h", -3, 0},  {"o", 32767, -1}, {"x", 0, -1},    {"lo", 4, -1},
    };
    STRING hello("hello");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sub);
        SCOPED_TRACE(c.from);
        EXPECT_EQ(c.found, hello.Find(STRING(c.sub), c.from));
    }
    STRING none(-1);
    EXPECT_EQ(-1, hello.Find(none, 0));
    EXPECT_EQ(-1, none.Find(STRING("a"), 0));
}

// Searching for '\0' gives -1: the terminator at index 5 is not part of the text, and a start of 5
// is already past the last character.
TEST(StringFind, Character)
{
    struct Case {
        char c;
        INTEGER from;
        INTEGER found;
    } cases[] = {
        {'l', 0, 2}, {'l', 3, 3}, {'l', 4, -1}, {'o', 5, -1}, {'h', 5, -1},
        {'h', -1, 0}, {'\0', 0, -1}, {'x', 0, -1}, {'o', 32767, -1},
    };
    STRING hello("hello");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.c);
        SCOPED_TRACE(c.from);
        EXPECT_EQ(c.found, hello.Find(c.c, c.from));
    }
    STRING none(-1);
    EXPECT_EQ(-1, none.Find('a', 0));
    EXPECT_EQ(-1, none.Find('a', -1));  // a negative start on no buffer reads nothing
}

TEST(StringMatch, Wildcards)
{
    // '?' stands for exactly one character, so "A?C" does not match "AB". A star accepts all that
    // is left and ends the comparison: "A*X" matches "ABC" although no X follows. A null pattern
    // acts as an empty one and matches only an empty text.
    struct Case {
        const char *text;
        const char *pattern;
        bool matches;
    } cases[] = {
        {"ABC.TXT", "A*", true}, {"ABC", "A?C", true},  {"AB", "A?C", false}, {"ABC", "A*X", true},
        {"ABC", "AB", false},    {"AB", "AB*", true},   {"", "", true},       {"A", "", false},
        {"abc", "ABC", false},   {"", "*", true},       {"", "?", false},     {"AB", "??", true},
        {"ABC", "??", false},    {"ABC", "ABC", true},  {"A", nullptr, false}, {"", nullptr, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(c.pattern == nullptr ? "(null)" : c.pattern);
        EXPECT_EQ(c.matches, STRING(c.text).Matches(c.pattern));
    }
    EXPECT_TRUE(STRING(-1).Matches(""));
}

TEST(StringCompare, Texts)
{
    // A text that ends first contributes its zero: "ab" against "abc" gives 0 - 'c'. The folding
    // goes to upper case, which can change the sign: '[' against 'a' is -6 exactly but 26 with
    // case ignored, because '[' lies between the two alphabets.
    struct Case {
        const char *a;
        const char *b;
        INTEGER compare;  // exact: the difference of the first differing bytes
        INTEGER noCase;
    } cases[] = {
        {"a", "B", 0x61 - 0x42, 'A' - 'B'},
        {"abc", "ABD", 'a' - 'A', 'C' - 'D'},
        {"abc", "abc", 0, 0},
        {"ab", "abc", -'c', -'C'},
        {"", "", 0, 0},
        {nullptr, "", 0, 0},
        {"x", nullptr, 'x', 'X'},
        {"\xE9", "a", 0xE9 - 'a', 0xE9 - 'A'},  // bytes compare unsigned
        {"\xE9", "\xC9", 0xE9 - 0xC9, 0xE9 - 0xC9},  // only ASCII letters fold
        {"[", "a", '[' - 'a', '[' - 'A'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.a == nullptr ? "(null)" : c.a);
        SCOPED_TRACE(c.b == nullptr ? "(null)" : c.b);
        EXPECT_EQ(c.compare, STRING::Compare(c.a, c.b));
        EXPECT_EQ(c.noCase, STRING::CompareNoCase(c.a, c.b));
    }
}

// Missing buffers, null pointers and empty texts are equal to one another. 0xE9 and 0xC9 differ by
// 32, as the two cases of an ASCII letter do, yet stay unequal.
TEST(StringCompare, EqualityIgnoresCase)
{
    EXPECT_TRUE(STRING("True") == STRING("TRUE"));
    EXPECT_TRUE(STRING("True") == "tRUE");
    EXPECT_FALSE(STRING("True") == "Tru");
    EXPECT_TRUE(STRING(-1) == "");
    EXPECT_TRUE(STRING(-1) == STRING(""));
    // The cast gives the null the type const char *, so the comparison with a plain pointer is the
    // one used.
    EXPECT_TRUE(STRING("") == static_cast<const char *>(nullptr));
    EXPECT_FALSE(STRING("\xE9") == "\xC9");
}

TEST(StringClasses, Characters)
{
    // Includes the neighbours of the ranges: '@' and '[' around the capitals, '/' just below '0'.
    // Bytes from 0x80 up count as letters, and a newline is not a blank.
    struct Case {
        char c;
        bool letter, digit, blank;
    } cases[] = {
        {'A', true, false, false},   {'z', true, false, false},    {'\xE9', true, false, false},
        {'\x80', true, false, false}, {'\xFF', true, false, false}, {'0', false, true, false},
        {'9', false, true, false},   {' ', false, false, true},    {'\t', false, false, true},
        {'_', false, false, false},  {'@', false, false, false},   {'[', false, false, false},
        {'\n', false, false, false}, {'\0', false, false, false},  {'/', false, false, false},
    };
    for (const Case &c : cases) {
        // Goes through unsigned char so that 0xE9 is traced as 233 even where char is signed.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.c)));
        EXPECT_EQ(c.letter, STRING::IsLetter(c.c));
        EXPECT_EQ(c.digit, STRING::IsDigit(c.c));
        EXPECT_EQ(c.blank, STRING::IsBlankChar(c.c));
    }
}

// Looks only at what follows the start: " x " is blank from 2. A start at or past the end leaves
// nothing, which counts as blank.
TEST(StringClasses, BlankTexts)
{
    struct Case {
        const char *text;
        INTEGER from;
        bool blank;
    } cases[] = {
        {"", 0, true},      {" \t ", 0, true}, {" x ", 0, false}, {" x ", 2, true},
        {"ab", 2, true},    {"ab", 9, true},   {"ab", -1, false}, {nullptr, 0, true},
        {"a\n", 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text == nullptr ? "(null)" : c.text);
        SCOPED_TRACE(c.from);
        EXPECT_EQ(c.blank, STRING::IsBlankFrom(c.text, c.from));
    }
    EXPECT_TRUE(STRING::IsBlankText(" \t"));
    EXPECT_TRUE(STRING(-1).IsBlank());
    EXPECT_TRUE(STRING("").IsBlank());
    EXPECT_FALSE(STRING(" .").IsBlank());
}

// The first character must be a letter or an underscore; after it digits and spaces are allowed
// too, but no tabs. So "a b" passes while " ab" and "1ab" do not.
TEST(StringClasses, Identifiers)
{
    struct Case {
        const char *text;
        bool identifier;
    } cases[] = {
        {"_x1", true},   {"a b", true},  {"\xE9t\xE9", true}, {"A_9", true},  {"1ab", false},
        {"a-b", false},  {"", false},    {" ab", false},      {"a\tb", false}, {"\tab", false},
        {"_", true},     {nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text == nullptr ? "(null)" : c.text);
        EXPECT_EQ(c.identifier, STRING::IsIdentifierText(c.text));
    }
    EXPECT_TRUE(STRING("x").IsIdentifier());
    EXPECT_FALSE(STRING(-1).IsIdentifier());
}
