// Making STRINGs: every constructor form, exact growth, failed allocations,
// the library-wide truth strings and copying out.
#include <gtest/gtest.h>

#include "StringCheck.h"
#include "support/FailingAllocator.h"

using doskit_test::FailingAllocations;

// The capacity is n + 1, the extra byte being the terminating zero. The argument has to be judged
// as an int before it is narrowed: 65536 cut to 16 bits would be 0 and give a one-byte buffer
// instead of none.
TEST(StringMake, FromCapacity)
{
    struct Case {
        int n;
        INTEGER capacity;
    } cases[] = {
        {0, 1}, {80, 81}, {255, 256}, {-1, 0}, {-2, 0}, {-32768, 0},
        {32767, 0},  // a capacity of 32768 is no INTEGER
        {40000, 0}, {65536, 0}, {-70000, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n);
        STRING s(c.n);
        EXPECT_EQ(c.capacity, s.Capacity());
        EXPECT_EQ(0, s.Length());
        // Ownership tells who supplies the storage, not whether there is any: a string that got no
        // buffer from its capacity still counts as owned and may allocate later.
        EXPECT_TRUE(s.Owned());
        if (c.capacity == 0)
            EXPECT_NO_BUFFER(s);
        else
            EXPECT_HOLDS("", s);
    }
}

TEST(StringMake, FromText)
{
    STRING abc("abc");
    EXPECT_HOLDS("abc", abc);
    EXPECT_EQ(4, abc.Capacity());
    EXPECT_TRUE(abc.Owned());
    STRING empty("");
    EXPECT_HOLDS("", empty);
    EXPECT_EQ(1, empty.Capacity());
    STRING null(static_cast<const char *>(nullptr));
    EXPECT_HOLDS("", null);
    EXPECT_EQ(1, null.Capacity());
}

TEST(StringMake, FromTextAndCapacity)
{
    // The buffer takes the larger of the text length and n, plus one. Twelve characters with n = 5
    // give 13, and a negative n is outweighed by the length, so "abc" with -3 gives 4. A null text
    // counts as length 0.
    struct Case {
        const char *text;
        INTEGER n;
        const char *holds;
        INTEGER capacity;
    } cases[] = {
        {"abc", 10, "abc", 11},
        {"abcdefghijkl", 5, "abcdefghijkl", 13},
        {"abc", 3, "abc", 4},
        {"abc", 4, "abc", 5},
        {"abc", -3, "abc", 4},
        {nullptr, 4, "", 5},
        {nullptr, 0, "", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n);
        STRING s(c.text, c.n);
        EXPECT_HOLDS(c.holds, s);
        EXPECT_EQ(c.capacity, s.Capacity());
    }
}

TEST(StringMake, OverLentBuffer)
{
    char buffer[8];
    // The fill makes stray writes visible. Capacity 6 covers buffer[0] to buffer[5], so buffer[6]
    // must still be 'x' at the end.
    memset(buffer, 'x', sizeof buffer);
    {
        STRING s(5, buffer);
        EXPECT_EQ(buffer, s.Text());
        EXPECT_EQ(6, s.Capacity());
        EXPECT_FALSE(s.Owned());
        EXPECT_HOLDS("", s);
        s = "hello";
        EXPECT_HOLDS("hello", s);
    }
    // The string did not free the buffer (the sanitizer would say so) and
    // wrote nothing past its capacity.
    EXPECT_STREQ("hello", buffer);
    EXPECT_EQ('x', buffer[6]);
}

TEST(StringMake, UnusableLentBufferGivesNoBufferAndNeverAllocates)
{
    // Even an empty string would put a zero in the first byte, so finding "xxx" afterwards shows
    // that the refused constructors wrote nothing here.
    char buffer[4] = {'x', 'x', 'x', 0};
    STRING nullBuffer(5, nullptr);
    STRING negative(-1, buffer);
    STRING tooLarge(32767, buffer);
    STRING *all[] = {&nullBuffer, &negative, &tooLarge};
    // A refused lent buffer leaves the string in lent mode. If it turned into an owned one, the
    // append, the assignment or SetLength would quietly move it to the heap.
    for (STRING *s : all) {
        EXPECT_NO_BUFFER(*s);
        EXPECT_FALSE(s->Owned());
        *s += 'a';
        *s = "abc";
        s->SetLength(2);
        EXPECT_NO_BUFFER(*s);
    }
    EXPECT_STREQ("xxx", buffer);
}

TEST(StringMake, CopyKeepsCapacityAndOwnsItsBuffer)
{
    STRING wide(80);
    wide = "ab";
    // The copy takes over the capacity of 81, not the three bytes that "ab" needs, so it has the
    // same room to grow as its source.
    STRING copy(wide);
    EXPECT_HOLDS("ab", copy);
    EXPECT_EQ(81, copy.Capacity());
    EXPECT_NE(wide.Text(), copy.Text());

    char buffer[10];
    STRING lent(9, buffer);
    lent = "lent";
    // Copying a lent string gives an owned one of the same capacity, 10. The copy therefore does
    // not depend on how long the local buffer lives.
    STRING fromLent(lent);
    EXPECT_HOLDS("lent", fromLent);
    EXPECT_EQ(10, fromLent.Capacity());
    EXPECT_TRUE(fromLent.Owned());
    EXPECT_NE(lent.Text(), fromLent.Text());

    STRING none(-1);
    STRING fromNone(none);
    EXPECT_NO_BUFFER(fromNone);
}

TEST(StringMake, FromTruthValue)
{
    // A bool must reach its own constructor. Taken as a capacity, true would be 1 and give an
    // empty string of two bytes instead of "True" in five.
    STRING yes(true);
    STRING no(false);
    EXPECT_HOLDS("True", yes);
    EXPECT_EQ(5, yes.Capacity());
    EXPECT_TRUE(yes.Owned());
    EXPECT_HOLDS("False", no);
    EXPECT_EQ(6, no.Capacity());
    EXPECT_EQ(&STRING::TrueString(), &STRING::TrueString());
    EXPECT_HOLDS("True", STRING::TrueString());
    EXPECT_HOLDS("False", STRING::FalseString());
    EXPECT_EQ(5, STRING::TrueString().Capacity());
    EXPECT_EQ(6, STRING::FalseString().Capacity());
}

TEST(StringMake, GrowthIsExact)
{
    // Each append grows to the length plus one with no spare room: 1, 2, 3, then 2 + 3 + 1 = 6.
    STRING s(0);
    EXPECT_EQ(1, s.Capacity());
    s += 'a';
    EXPECT_EQ(2, s.Capacity());
    s += 'b';
    EXPECT_EQ(3, s.Capacity());
    EXPECT_HOLDS("ab", s);
    s += STRING("cde");
    EXPECT_EQ(6, s.Capacity());
    EXPECT_HOLDS("abcde", s);
}

// Checks run only after allocations work again: the test framework allocates too.
TEST(StringMake, FailedAllocationGivesNoBuffer)
{
    STRING source("abc");
    doskit_test::FailAllocationsAfter(0);
    STRING fromCapacity(10);
    STRING fromText("abc");
    STRING fromTextAndCapacity("abc", 20);
    STRING copy(source);
    STRING fromTruth(true);
    // The comparison runs while allocations still fail, and its result is kept in a plain bool
    // until the framework can be used again.
    bool truthStringHolds = STRING::TrueString() == "True";
    doskit_test::StopFailingAllocations();

    STRING *all[] = {&fromCapacity, &fromText, &fromTextAndCapacity, &copy, &fromTruth};
    for (STRING *s : all) {
        EXPECT_NO_BUFFER(*s);
        EXPECT_TRUE(s->Owned());
    }
    EXPECT_TRUE(truthStringHolds) << "the truth strings do not depend on the heap";
    // A string without a buffer is the empty text and gets one when it grows.
    EXPECT_TRUE(fromText == "");
    EXPECT_TRUE(fromText.IsBlank());
    fromText += 'x';
    EXPECT_HOLDS("x", fromText);
    EXPECT_EQ(2, fromText.Capacity());
}

TEST(StringMake, CopyingOut)
{
    STRING hello("hello");
    char *copy = hello.Duplicate();
    ASSERT_TRUE(copy != nullptr);
    EXPECT_STREQ("hello", copy);
    EXPECT_NE(hello.Text(), copy);
    // The caller frees the block with operator delete.
    ::operator delete(copy);

    // A string without a buffer still duplicates to a block holding just the zero, so a null
    // result from Duplicate means that the allocation failed.
    STRING none(-1);
    char *empty = none.Duplicate();
    ASSERT_TRUE(empty != nullptr);
    EXPECT_STREQ("", empty);
    ::operator delete(empty);

    char *failed;
    {
        FailingAllocations failing;
        failed = hello.Duplicate();
    }
    EXPECT_TRUE(failed == nullptr);

    char buffer[8] = "zzzzzzz";
    // CopyTo is given no size, so the caller must provide Length() + 1 bytes. Here it writes six,
    // indexes 0 to 5, and leaves buffer[6] alone.
    hello.CopyTo(buffer);
    EXPECT_STREQ("hello", buffer);
    EXPECT_EQ('z', buffer[6]);
    char untouched[4] = "zzz";
    // Unlike Duplicate, CopyTo from a string without a buffer writes nothing at all, not even a
    // zero.
    none.CopyTo(untouched);
    EXPECT_STREQ("zzz", untouched);
    hello.CopyTo(nullptr);

    // The copy may overlap the string's own storage.
    char room[12] = {};
    STRING lent(9, room);
    lent = "abc";
    // The four bytes of "abc" move up by two within room. A plain forward copy would overwrite 'c'
    // and the zero before reading them. Afterwards lent itself reads "ababc", as it starts at
    // room[0].
    lent.CopyTo(room + 2);
    EXPECT_STREQ("ababc", room);
    lent.CopyTo(lent.Text());
    EXPECT_STREQ("ababc", room);
}
