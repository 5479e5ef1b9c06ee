// A STRING at the largest capacity an INTEGER allows: 32767 bytes, 32766
// characters. Nothing may grow past it, and sums of lengths must not wrap.
// Kept alone: in real mode the buffer takes half of the program's 64 KB.
#include <gtest/gtest.h>

#include "StringCheck.h"

namespace {

const INTEGER kMaxLength = 32766;

bool AllBlanks(const STRING &s)
{
    for (INTEGER i = 0; i < s.Length(); ++i) {
        if (s[i] != ' ')
            return false;
    }
    return true;
}

} // namespace

TEST(StringLimit, FullStringRefusesToGrow)
{
    STRING s(kMaxLength);
    ASSERT_EQ(32767, s.Capacity());
    s.SetLength(kMaxLength);
    ASSERT_EQ(kMaxLength, s.Length());
    EXPECT_TRUE(AllBlanks(s));
    const char *buffer = s.Text();

    s += 'x';
    s += STRING("ab");
    s += s;  // 65532 characters: must not wrap to a small length
    s.Insert(0, 'x');
    s.Insert(5, s);
    s.Insert(0, STRING("ab"));
    s.SetLength(32767);
    s.PadLeft(32767);
    s.Replace(STRING("Z"), kMaxLength);
    EXPECT_EQ(kMaxLength, s.Length());
    EXPECT_EQ(32767, s.Capacity());
    EXPECT_EQ(buffer, s.Text());
    EXPECT_TRUE(AllBlanks(s));
    EXPECT_EQ(0, s[kMaxLength]);
}

TEST(StringLimit, EditingAtTheTop)
{
    STRING s(kMaxLength);
    ASSERT_EQ(32767, s.Capacity());
    s.SetLength(kMaxLength);
    s.Replace(STRING("Z"), kMaxLength - 1);
    EXPECT_EQ(kMaxLength - 1, s.Find('Z', 0));
    EXPECT_EQ(kMaxLength - 1, s.Find(STRING(" Z"), 0) + 1);
    EXPECT_TRUE(s.Matches("    *"));
    s.Delete(kMaxLength - 1, 1);
    EXPECT_EQ(kMaxLength - 1, s.Length());
    s += 'y';
    EXPECT_EQ(kMaxLength, s.Length());
    EXPECT_EQ('y', s[kMaxLength - 1]);
    s.Delete(0, kMaxLength - 2);
    EXPECT_HOLDS(" y", s);
    s.SetLength(kMaxLength);  // the old bytes come back
    EXPECT_EQ('y', s[kMaxLength - 1]);
    s.Sub(kMaxLength - 3, 3, s);
    EXPECT_HOLDS("  y", s);
    EXPECT_EQ(32767, s.Capacity());
}

TEST(StringLimit, LargerRequestsFailLikeMissingMemory)
{
    STRING tooLarge(32767);
    EXPECT_NO_BUFFER(tooLarge);
    STRING tooMuchRoom("abc", 32767);
    EXPECT_NO_BUFFER(tooMuchRoom);
    STRING small("ab");
    small.SetLength(32767);
    small.Insert(32767, 'c');
    EXPECT_HOLDS("abc", small);
    EXPECT_EQ(4, small.Capacity());
}

// Blanks inserted one at a time would stop only when the text is full, so a
// field wider than any text pads to the largest one.
TEST(StringLimit, PadLeftPastTheTopFillsTheLargestText)
{
    STRING s("ab");
    s.PadLeft(32767);
    ASSERT_EQ(kMaxLength, s.Length());
    EXPECT_EQ(32767, s.Capacity());
    EXPECT_EQ('a', s[kMaxLength - 2]);
    EXPECT_EQ('b', s[kMaxLength - 1]);
    EXPECT_EQ(0, s[kMaxLength]);
    s.SetLength(kMaxLength - 2);
    EXPECT_TRUE(AllBlanks(s));
}

// Joining a full string asks for more than 32767 bytes: the sum is held to
// the largest capacity, never wrapped. In real mode the second 32 KB block
// does not fit beside the first: the join then has no buffer, rather than
// the right operand alone.
TEST(StringLimit, JoiningAFullStringDoesNotWrap)
{
    STRING full(kMaxLength);
    ASSERT_EQ(32767, full.Capacity());
    full.SetLength(kMaxLength);
    STRING joined = full + STRING("xy");
    STRING withCharacter = full + 'x';
    EXPECT_EQ(joined.Length(), withCharacter.Length());
    if (joined.Text() != nullptr) {
        EXPECT_EQ(kMaxLength, joined.Length());
        EXPECT_EQ(32767, joined.Capacity());
        EXPECT_EQ(0, joined[kMaxLength]);
    } else {
        EXPECT_NO_BUFFER(joined);
    }
}
