// Assigning and joining STRINGs: exact growth, lent buffers that cannot grow,
// allocations that fail, and a string joined with itself.
#include <gtest/gtest.h>

#include "StringCheck.h"
#include "support/FailingAllocator.h"

using doskit_test::FailingAllocations;

// Capacity counts the terminating zero, so STRING s(10) has 11 bytes. Both short texts go into
// that same buffer, while the 16-character text forces growth to exactly 17.
TEST(StringAssign, FitsWithoutGrowingAndNeverShrinks)
{
    STRING s(10);
    const char *buffer = s.Text();
    s = "hello";
    EXPECT_HOLDS("hello", s);
    s = STRING("hi");
    EXPECT_HOLDS("hi", s);
    EXPECT_EQ(buffer, s.Text());
    EXPECT_EQ(11, s.Capacity());
    s = "0123456789abcdef";
    EXPECT_HOLDS("0123456789abcdef", s);
    EXPECT_EQ(17, s.Capacity());
}

TEST(StringAssign, EmptySources)
{
    STRING none(-1);
    STRING s("abc");
    s = none;
    EXPECT_HOLDS("", s);
    s = "abc";
    s = static_cast<const char *>(nullptr);
    EXPECT_HOLDS("", s);
    STRING target(-1);
    target = none;
    EXPECT_HOLDS("", target);  // assignment gets a buffer by growth
    EXPECT_EQ(1, target.Capacity());
}

TEST(StringAssign, FromItselfAndFromItsOwnText)
{
    STRING s("abcdef");
    const STRING &same = s;
    s = same;
    EXPECT_HOLDS("abcdef", s);
    // The source lies inside the target's own buffer, two characters in. The text has to survive
    // being moved over itself, so the old storage may not be released or overwritten before it is
    // read.
    s = s.Text() + 2;
    EXPECT_HOLDS("cdef", s);
}

// A lent buffer of capacity 6 holding five characters.
TEST(StringAssign, LentBufferNeverGrows)
{
    char buffer[6];
    STRING s(5, buffer);
    s = "abcde";
    s += 'f';
    EXPECT_HOLDS("abcde", s);
    // Assignment is all or nothing: ten characters do not fit in capacity 6, so the old text stays
    // whole.
    s = "0123456789";
    EXPECT_HOLDS("abcde", s);
    s += STRING("0123456789");
    EXPECT_HOLDS("abcde", s);
    s.Clear();
    // Joining, unlike assignment, takes what fits. The cleared string has room for five characters
    // and a zero, so "01234" goes in and the rest is dropped.
    s += STRING("0123456789");
    EXPECT_HOLDS("01234", s);
    EXPECT_EQ(buffer, s.Text());
}

TEST(StringAssign, FailedGrowthKeepsTheTarget)
{
    STRING s("abc");
    STRING wide(10);
    wide = "abc";
    STRING longer("0123456789");
    const char *before = s.Text();
    {
        FailingAllocations failing;
        s = "abcdef";
        s = longer;
        s += 'x';
        // wide has 11 bytes and holds three characters, which leaves room for seven of the ten:
        // "abc" and "0123456".
        wide += longer;  // keeps the characters that fit
    }
    EXPECT_HOLDS("abc", s);
    EXPECT_EQ(before, s.Text());
    EXPECT_EQ(4, s.Capacity());
    EXPECT_HOLDS("abc0123456", wide);
    EXPECT_EQ(11, wide.Capacity());
}

TEST(StringJoin, AppendingItself)
{
    STRING owned("abc");
    owned += owned;
    EXPECT_HOLDS("abcabc", owned);
    EXPECT_EQ(7, owned.Capacity());

    char buffer[6];
    STRING lent(5, buffer);
    lent = "abc";
    // Two more characters fit, giving "abcab". The first one copied lands on the zero that ended
    // the source, so the source length must be known before copying starts.
    lent += lent;
    EXPECT_HOLDS("abcab", lent);
}

TEST(StringJoin, ZeroCharacterIsNotAppended)
{
    STRING s("ab");
    s += '\0';
    EXPECT_HOLDS("ab", s);
    EXPECT_EQ(3, s.Capacity());
}

TEST(StringJoin, PlusFitsItsTextExactly)
{
    STRING a(80);
    a = "ab";
    STRING b("cde");
    STRING ab = a + b;
    EXPECT_HOLDS("abcde", ab);
    // The result is sized from the two lengths, 2 + 3 + 1 = 6, and does not inherit the 81 bytes
    // of a.
    EXPECT_EQ(6, ab.Capacity());
    STRING ac = a + 'x';
    EXPECT_HOLDS("abx", ac);
    EXPECT_EQ(4, ac.Capacity());
    STRING none(-1);
    STRING fromNone = none + b;
    EXPECT_HOLDS("cde", fromNone);
    EXPECT_HOLDS("", none + none);
    // The operands are unchanged.
    EXPECT_HOLDS("ab", a);
    EXPECT_EQ(81, a.Capacity());
}

TEST(StringJoin, PlusWithoutMemoryGivesNoBuffer)
{
    STRING a("ab");
    STRING joined(1);
    {
        FailingAllocations failing;
        // The sum needs four bytes and gets none. It then reads as the empty text when assigned,
        // not as "ab" with the last character missing.
        joined = a + 'x';
    }
    EXPECT_HOLDS("", joined);
}
