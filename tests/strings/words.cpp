// Truth values as words, and base-32 forms with their carrying increment.
#include <gtest/gtest.h>

#include "StringCheck.h"

TEST(StringBoolean, FromBoolean)
{
    STRING s(10);
    EXPECT_EQ(&s, &s.FromBoolean(true));
    EXPECT_HOLDS("True", s);
    s.FromBoolean(false);
    EXPECT_HOLDS("False", s);

    // A one-byte buffer grows to the five letters and the zero, 6 bytes, since FromBoolean follows
    // the same growth rule as assignment.
    STRING grows(0);
    grows.FromBoolean(false);
    EXPECT_HOLDS("False", grows);
    EXPECT_EQ(6, grows.Capacity());

    char buffer[5];
    // Capacity 5 holds "True" with its zero exactly, while "False" needs 6.
    STRING lent(4, buffer);
    lent.FromBoolean(true);
    EXPECT_HOLDS("True", lent);
    lent.FromBoolean(false);  // does not fit: assignment leaves the text
    EXPECT_HOLDS("True", lent);
}

TEST(StringBoolean, ToBoolean)
{
    // Case is ignored, but the word must be complete and stand alone: a blank on either side makes
    // it invalid.
    struct Case {
        const char *text;
        bool valid;
        bool out;
    } cases[] = {
        {"TRUE", true, true}, {"false", true, false}, {"True", true, true}, {"fALSE", true, false},
        {"yes", false, true}, {" True", false, true}, {"True ", false, true}, {"", false, true},
        {"Tru", false, true}, {"1", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        bool out = true;  // left as it is when the text is no truth value
        EXPECT_EQ(c.valid, STRING(c.text).ToBoolean(out));
        EXPECT_EQ(c.out, out);
    }
    bool out = false;
    EXPECT_FALSE(STRING(-1).ToBoolean(out));
}

TEST(StringBase32, FromBase32)
{
    // Each digit, 0 to 9 then A to V, stands for five bits. Seven digits cover 35 bits, so any
    // 32-bit value fits and the leading digit goes no higher than 3. For example, 1024 is 32 * 32,
    // which gives "0000100".
    struct Case {
        uint32_t value;
        const char *text;
    } cases[] = {
        {0, "0000000"},          {32, "0000010"},        {4294967295u, "3VVVVVV"},
        {31, "000000V"},         {1024, "0000100"},      {1234567890u, "14PC0MI"},
        {0x80000000u, "2000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        STRING s(0);
        EXPECT_EQ(&s, &s.FromBase32(c.value));
        EXPECT_HOLDS(c.text, s);
        EXPECT_EQ(8, s.Capacity());
    }
    char buffer[5];
    STRING lent(4, buffer);
    lent = "keep";
    // The form needs eight bytes and the lent buffer has five, so the old text stays whole instead
    // of taking the first digits.
    lent.FromBase32(7);
    EXPECT_HOLDS("keep", lent);
}

TEST(StringBase32, NextBase32)
{
    // The last digit is raised, and V turns to 0 and carries left. A carry out of the first digit
    // lengthens the text with another 0, not a 1, so "VV" gives "000". Lower case counts as upper,
    // but digits the carry does not reach keep their case: "a9" gives "aA". A character that is no
    // digit acts like V, so "0 " gives "10".
    struct Case {
        const char *text;
        const char *next;
    } cases[] = {
        {"0", "1"},     {"9", "A"},      {"V", "00"},   {"1V", "20"},   {"VV", "000"},
        {"", "0"},      {"a", "B"},      {"zz", "000"}, {"v", "00"},    {"a9", "aA"},
        {"\t", "00"},   {"0 ", "10"},    {"W", "00"},   {"0000000", "0000001"},
        {"3VVVVVV", "4000000"},          {"\xE9", "00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        STRING s(c.text);
        EXPECT_EQ(&s, &s.NextBase32());
        EXPECT_HOLDS(c.next, s);
    }
    STRING none(-1);
    none.NextBase32();
    EXPECT_HOLDS("0", none);

    char buffer[4];
    STRING full(3, buffer);
    full = "VVV";
    full.NextBase32();  // the carry cannot add a digit: the length stays
    EXPECT_HOLDS("000", full);
}

TEST(StringBase32, CountsThroughTheForms)
{
    STRING s(8);
    // 0x3FF is 1023, or 31 * 32 + 31, hence the two V digits. One step carries through both.
    s.FromBase32(0x3FFu);
    EXPECT_HOLDS("00000VV", s);
    s.NextBase32();
    EXPECT_HOLDS("0000100", s);
    // 1024 steps from 1024 reach 2048, which is 2 * 32 * 32.
    for (int i = 0; i < 32 * 32; ++i)
        s.NextBase32();
    EXPECT_HOLDS("0000200", s);
}
