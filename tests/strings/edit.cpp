// Editing STRINGs in place. Negative and overflowing positions and counts
// must never reach outside the buffer.
#include <gtest/gtest.h>

#include "StringCheck.h"
#include "support/FailingAllocator.h"

using doskit_test::FailingAllocations;

// Runs STRING's in-place operations over edge positions and counts, and checks after each that
// text, length, terminator and capacity still agree. Three kinds of string take part: those that
// own their buffer and may grow, those lent a local array, which stay within it, and STRING(-1),
// which has no buffer. A FailingAllocations scope makes growing fail, which separates operations
// that then change nothing, such as Insert and SetLength, from those that keep what fits, such as
// Sub. Insert moves a bad position to the nearest end, while Delete, Sub and Replace ignore a
// negative one.
TEST(StringEdit, InsertCharacter)
{
    // Positions below 0 act as 0 and those past the end as the end: -5 gives "xabc", 99 gives
    // "abcx". A zero character is not inserted, as it would end the text early.
    struct Case {
        const char *text;
        INTEGER at;
        char c;
        const char *result;
    } cases[] = {
        {"abc", 99, 'x', "abcx"}, {"abc", 3, 'x', "abcx"}, {"abc", 0, 'x', "xabc"},
        {"abc", 1, 'x', "axbc"},  {"abc", -5, 'x', "xabc"}, {"", 0, 'x', "x"},
        {"abc", 1, '\0', "abc"},  {"abc", 32767, 'x', "abcx"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.at);
        STRING s(c.text);
        s.Insert(c.at, c.c);
        EXPECT_HOLDS(c.result, s);
    }
}

// Positions are clamped as for a single character, and an empty insertion leaves the text alone.
TEST(StringEdit, InsertString)
{
    struct Case {
        const char *text;
        INTEGER at;
        const char *inserted;
        const char *result;
    } cases[] = {
        {"abc", 1, "XY", "aXYbc"}, {"abc", 99, "XY", "abcXY"}, {"abc", -1, "XY", "XYabc"},
        {"abc", 1, "", "abc"},     {"", 0, "XY", "XY"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.at);
        STRING s(c.text);
        s.Insert(c.at, STRING(c.inserted));
        EXPECT_HOLDS(c.result, s);
    }
}

// The inserted text is the very buffer being shifted or replaced, so its characters must survive
// the move. At 1 the result is "a" + "abc" + "bc".
TEST(StringEdit, InsertIntoItself)
{
    struct Case {
        INTEGER at;
        const char *result;
    } cases[] = {{0, "abcabc"}, {1, "aabcbc"}, {2, "ababcc"}, {3, "abcabc"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.at);
        // No spare room, so this insert has to get a larger buffer while the old one is still its
        // source.
        STRING grown("abc");
        grown.Insert(c.at, grown);
        EXPECT_HOLDS(c.result, grown);
        // Room for 20 characters: the same insert now happens inside one buffer, where source and
        // destination overlap.
        STRING roomy("abc", 20);
        roomy.Insert(c.at, roomy);
        EXPECT_HOLDS(c.result, roomy);
    }
}

TEST(StringEdit, InsertThatCannotGrowChangesNothing)
{
    // A lent array needs one byte more than the room given to the constructor, for the zero: 3
    // characters and 4 bytes.
    char buffer[4];
    STRING lent(3, buffer);
    lent = "abc";
    lent.Insert(0, 'x');
    lent.Insert(1, STRING("x"));
    EXPECT_HOLDS("abc", lent);

    STRING owned("abc");
    {
        FailingAllocations failing;
        owned.Insert(0, 'x');
        owned.Insert(1, STRING("x", 1));
    }
    EXPECT_HOLDS("abc", owned);
}

TEST(StringEdit, Delete)
{
    // Delete works only when the whole range lies in the text: {2, 5} removes nothing rather than
    // the last character. {2, 32767} guards the sum, since 32769 does not fit a 16-bit INTEGER and
    // would wrap to a negative end that passes a simple comparison.
    struct Case {
        INTEGER at, count;
        const char *result;
    } cases[] = {
        {2, 5, "abc"}, {1, 1, "ac"},  {0, 3, ""},      {3, 0, "abc"},       {0, 0, "abc"},
        {-1, 2, "abc"}, {1, -1, "abc"}, {32767, 2, "abc"}, {2, 32767, "abc"}, {-32768, 32767, "abc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.at);
        SCOPED_TRACE(c.count);
        STRING s("abc");
        s.Delete(c.at, c.count);
        EXPECT_HOLDS(c.result, s);
    }
}

// Copies a range only if all of it is inside the text. From "hello", {3, 3} would end at 6, past
// the length 5, and is refused, while {5, 0} is a valid empty range at the end.
TEST(StringEdit, Sub)
{
    struct Case {
        INTEGER at, count;
        const char *result;  // "keep": the output is not touched
    } cases[] = {
        {1, 3, "ell"},  {5, 0, ""},      {0, 5, "hello"}, {-1, 2, "keep"},   {3, 3, "keep"},
        {2, -1, "keep"}, {32767, 2, "keep"}, {1, 32767, "keep"},
    };
    STRING hello("hello");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.at);
        SCOPED_TRACE(c.count);
        STRING out("keep");
        hello.Sub(c.at, c.count, out);
        EXPECT_HOLDS(c.result, out);
    }
    EXPECT_HOLDS("hello", hello);
}

// Where the output cannot hold the piece, Sub stores its start, unlike Insert, which then does
// nothing.
TEST(StringEdit, SubGrowsAnOwnedOutputAndFillsALentOne)
{
    STRING hello("hello");
    STRING grown(0);
    hello.Sub(1, 3, grown);
    EXPECT_HOLDS("ell", grown);
    // Grown to exactly the 3 characters and their zero.
    EXPECT_EQ(4, grown.Capacity());

    char buffer[3];
    STRING lent(2, buffer);
    hello.Sub(1, 3, lent);
    EXPECT_HOLDS("el", lent);

    // Room for 2 characters and no way to grow, so "hello" is cut to "he".
    STRING starved(2);
    {
        FailingAllocations failing;
        hello.Sub(0, 5, starved);
    }
    EXPECT_HOLDS("he", starved);
}

// Source and output are one object: the piece has to be moved down before its new end is written,
// and the output must not be emptied first.
TEST(StringEdit, SubIntoItself)
{
    STRING s("hello");
    s.Sub(1, 3, s);
    EXPECT_HOLDS("ell", s);
    s.Sub(0, 0, s);
    EXPECT_HOLDS("", s);
}

// Overwrites characters from the position on and may lengthen the text within its capacity: "XY"
// at 1 replaces 'b' and 'c'. A result that does not fit is refused whole: "XYZW" at 4 needs 8
// characters, one more than a room of 7.
TEST(StringEdit, Replace)
{
    struct Case {
        INTEGER room;
        const char *with;
        INTEGER at;
        const char *result;
    } cases[] = {
        {9, "XY", 1, "aXYdef"},
        {9, "XYZW", 4, "abcdXYZW"},
        {7, "XYZW", 4, "abcdef"},   // the text would fill the capacity
        {7, "XYZ", 4, "abcdXYZ"},
        {9, "Z", -1, "abcdef"},
        {9, "", 2, "abcdef"},
        {9, "Z", 32767, "abcdef"},
        {9, "XY", 7, "abcdef XY"},  // past the end: the gap holds blanks, never a zero
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.at);
        SCOPED_TRACE(c.with);
        STRING s("abcdef", c.room);
        s.Replace(STRING(c.with), c.at);
        EXPECT_HOLDS(c.result, s);
    }
}

TEST(StringEdit, ReplaceWithItself)
{
    STRING s("abc", 10);
    // The source overlaps its destination one place further on. Copying upwards byte by byte would
    // read what it had just written and give "aaaa".
    s.Replace(s, 1);
    EXPECT_HOLDS("aabc", s);
}

TEST(StringEdit, ReplacePastTheEndOfALentBuffer)
{
    char buffer[8] = {'a', 'b', 0, 'q', 0, 0, 0, 0};
    STRING s(7, buffer);
    // Sets the length to 2 and leaves the 'q' at index 3, beyond the text.
    s = "ab";
    s.Replace(STRING("Z"), 5);
    // The old terminator and the zero bytes in the gap became blanks; 'q' was there already.
    EXPECT_HOLDS("ab q Z", s);
}

TEST(StringEdit, SetLength)
{
    STRING s("hello");
    // Shortening only puts a zero at index 2; the old 'l' and 'o' stay behind it. Lengthening to 5
    // turns that zero into a blank, hence "he lo".
    s.SetLength(2);
    EXPECT_HOLDS("he", s);
    s.SetLength(5);
    EXPECT_HOLDS("he lo", s);

    strcpy(s.Text(), "xyz");
    // A negative length means measure: the text was written through Text(), so the stored length
    // is stale until this call looks for the zero.
    s.SetLength(-1);
    EXPECT_HOLDS("xyz", s);

    STRING grows("ab");
    grows.SetLength(4);
    EXPECT_HOLDS("ab  ", grows);
    EXPECT_EQ(5, grows.Capacity());

    STRING none(-1);
    none.SetLength(2);
    EXPECT_HOLDS("  ", none);

    // Zero bytes, alone or in a run, become blanks up to the new end.
    STRING gaps(7);
    // Seven bytes, the literal's own terminator included, so index 6 is already zero and the gaps
    // are at 1, 2 and 4.
    memcpy(gaps.Text(), "a\0\0b\0c", 7);
    gaps.SetLength(6);
    EXPECT_HOLDS("a  b c", gaps);
}

TEST(StringEdit, SetLengthThatCannotGrowChangesNothing)
{
    char buffer[4];
    STRING lent(3, buffer);
    lent = "abc";
    lent.SetLength(4);
    EXPECT_HOLDS("abc", lent);

    STRING owned("abc");
    {
        FailingAllocations failing;
        owned.SetLength(8);
    }
    // Refused even though allocation works again: 32767 characters and a zero need a capacity of
    // 32768, which INTEGER cannot hold.
    owned.SetLength(32767);
    EXPECT_HOLDS("abc", owned);
}

TEST(StringEdit, SetLengthFromAnUnterminatedBufferStaysInside)
{
    char buffer[5] = {'x', 'x', 'x', 'x', 'y'};
    STRING lent(3, buffer);
    // Fills the whole capacity after construction, so there is no zero to find. The search must
    // stop at the last place and put the terminator there, leaving three characters; the 'y'
    // behind it shows any step too far.
    memset(buffer, 'x', 4);
    lent.SetLength(-1);
    EXPECT_HOLDS("xxx", lent);
    EXPECT_EQ('y', buffer[4]);
}

// Blanks and tabs go from the ends but stay between words. TrimRight returns the new length, and a
// string without a buffer gets none.
TEST(StringEdit, Trimming)
{
    STRING right("ab \t ");
    EXPECT_EQ(2, right.TrimRight());
    EXPECT_HOLDS("ab", right);
    STRING both("  ab ");
    both.Trim();
    EXPECT_HOLDS("ab", both);
    STRING blanks(" \t ");
    blanks.Trim();
    EXPECT_HOLDS("", blanks);
    STRING inner("\ta b\t");
    inner.Trim();
    EXPECT_HOLDS("a b", inner);
    STRING none(-1);
    EXPECT_EQ(0, none.TrimRight());
    none.Trim();
    EXPECT_NO_BUFFER(none);
}

TEST(StringEdit, QuoteAndUnquote)
{
    // Quote adds a quote only at an end that lacks one. A lone quote counts as both ends, which is
    // why the empty text becomes one quote and not two.
    struct Case {
        const char *text;
        const char *quoted;
        const char *unquoted;
    } cases[] = {
        {"", "\"", ""},
        {"\"", "\"", ""},
        {"abc", "\"abc\"", "abc"},
        {"\"abc\"", "\"abc\"", "abc"},
        {"\"abc", "\"abc\"", "abc"},
        {"abc\"", "\"abc\"", "abc"},
        {"\"\"", "\"\"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        STRING quoted(c.text);
        quoted.Quote();
        EXPECT_HOLDS(c.quoted, quoted);
        STRING unquoted(c.text);
        unquoted.Unquote();
        EXPECT_HOLDS(c.unquoted, unquoted);
    }
    STRING none(-1);
    none.Quote();
    none.Unquote();
    EXPECT_NO_BUFFER(none);
}

// The argument is the total width, not the number of blanks: "ab" to 5 gains three. A width at or
// below the length does nothing, and a lent string is padded only as far as its room goes.
TEST(StringEdit, PadLeft)
{
    STRING s("ab");
    s.PadLeft(5);
    EXPECT_HOLDS("   ab", s);
    EXPECT_EQ(6, s.Capacity());
    s.PadLeft(3);
    s.PadLeft(-4);
    EXPECT_HOLDS("   ab", s);

    char buffer[4];
    STRING lent(3, buffer);
    lent = "ab";
    lent.PadLeft(10);
    EXPECT_HOLDS(" ab", lent);
    lent.PadLeft(10);  // full: nothing more to do
    EXPECT_HOLDS(" ab", lent);

    STRING none(-1);
    none.PadLeft(2);
    EXPECT_HOLDS("  ", none);

    STRING starved("ab");
    {
        FailingAllocations failing;
        starved.PadLeft(6);
    }
    EXPECT_HOLDS("ab", starved);
}

// Returns the string itself so calls can be chained. Only ASCII letters change; the byte 0xE9
// stays.
TEST(StringEdit, Upper)
{
    STRING s("abc-XYZ_\xE9z");
    EXPECT_EQ(&s, &s.Upper());
    EXPECT_HOLDS("ABC-XYZ_\xE9Z", s);
}
