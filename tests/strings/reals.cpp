// Reals to text and back. The same table runs on both targets, so the digits
// of the real-mode x87 must equal the host's, place for place.
#include <gtest/gtest.h>

#include "StringCheck.h"

// Runs first in this file: the separator starts as the zero character, and
// the conversions then use '.'.
TEST(StringRealSeparator, BeforeSetDecimalPoint)
{
    EXPECT_EQ('\0', STRING::DecimalPoint());
    STRING s(20);
    EXPECT_TRUE(s.FromReal(3.14159, 0, 2));
    EXPECT_HOLDS("3.14", s);
    double out = 0;
    EXPECT_TRUE(STRING("2.5").ToReal(out));
    EXPECT_EQ(2.5, out);
    STRING::SetDecimalPoint();
    EXPECT_EQ('.', STRING::DecimalPoint());
}

// The separator is shared by all STRINGs, so it is set before each test. Every test then works
// when run alone or in another order.
class StringReal : public ::testing::Test {
protected:
    void SetUp() override { STRING::SetDecimalPoint(); }
};

TEST_F(StringReal, FromReal)
{
    // A positive width aligns right, a negative one left, and one too narrow is ignored. Exact
    // halves round away from zero, so 0.125 gives "0.13". With no decimals the separator still
    // stands. A negative value that rounds to zero keeps its sign, but -0.0 has none. Past a
    // double's precision the digits are the conversion's own: the exact value of 0.1 to 20 places
    // would end in 555, not in zeros.
    struct Case {
        double value;
        INTEGER width, decimals;
        const char *text;
    } cases[] = {
        {3.14159, 0, 2, "3.14"},
        {0.0, 0, 2, "0.00"},
        {123.456, 8, 1, "   123.5"},
        {123.456, -8, 1, "123.5   "},
        {123.456, 3, 1, "123.5"},
        {-2.5, 0, 0, "-3."},
        {0.5, 0, 0, "1."},
        {0.125, 0, 2, "0.13"},
        {2.675, 0, 2, "2.67"},  // 2.675 is a little below itself as a double
        {1.005, 0, 2, "1.00"},
        {9.995, 0, 2, "10.00"},
        {99.99, 0, 1, "100.0"},
        {-0.0, 0, 2, "0.00"},
        {-0.05, 6, 1, "  -0.1"},
        {-1e-300, 0, 3, "-0.000"},
        {5e-324, 0, 2, "0.00"},
        {1e15, 0, 0, "1000000000000000."},
        {9007199254740992.0, 0, 0, "9007199254740992."},
        {123456789.987654321, 0, 6, "123456789.987654"},
        {0.1, 0, 20, "0.10000000000000000000"},
        {1.0 / 3.0, 0, 17, "0.33333333333333330"},
        {1e22, 0, 1, "10000000000000000000000.0"},
        {6.02214076e23, 0, 0, "602214075999999742805357."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        STRING s(40);
        s = "junk";
        EXPECT_TRUE(s.FromReal(c.value, c.width, c.decimals));
        EXPECT_HOLDS(c.text, s);
    }
}

TEST_F(StringReal, FromRealKeepsWhatFits)
{
    // Four characters fit. The full text is "3.1416", so its first four are kept and false reports
    // the cut.
    STRING s(4);
    EXPECT_FALSE(s.FromReal(3.14159, 0, 4));
    EXPECT_HOLDS("3.14", s);
    STRING top(19);
    EXPECT_FALSE(top.FromReal(1.7976931348623157e308, 0, 0));
    EXPECT_HOLDS("1797693134862316455", top);
    STRING wide(5);
    // The padding comes before the digits, so a huge width fills all five places with blanks. With
    // huge decimals, below, the number comes first and "1.000" is kept.
    EXPECT_FALSE(wide.FromReal(1.0, 32767, 1));
    EXPECT_HOLDS("     ", wide);
    EXPECT_FALSE(wide.FromReal(1.0, 0, 32767));
    EXPECT_HOLDS("1.000", wide);
}

TEST_F(StringReal, FromRealRefusesWhatItCannotWrite)
{
    const double zero = 0.0;
    // These are plus infinity, minus infinity and a NaN.
    const double values[] = {1.0 / zero, -1.0 / zero, zero / zero};
    for (double v : values) {
        SCOPED_TRACE(v);
        STRING s("junk", 20);
        EXPECT_FALSE(s.FromReal(v, 5, 2));
        EXPECT_HOLDS("", s);
    }
    STRING s("junk", 20);
    // A negative count of decimals is refused like a value that cannot be written, and the old
    // text is cleared here too.
    EXPECT_FALSE(s.FromReal(1.5, 5, -1));
    EXPECT_HOLDS("", s);
}

TEST_F(StringReal, ToReal)
{
    // This tells the two kinds of failure apart. Malformed text leaves out at 42, while "" and
    // "-", which hold no digits, return false but set it to 0.
    const double kUntouched = 42.0;
    // Blanks may surround the number, and a tab may follow it but not lead. A lone "." counts as
    // zero, and a second minus does not cancel the first, so "--2" is -2.
    struct Case {
        const char *text;
        bool valid;
        double out;
    } cases[] = {
        {"3.25", true, 3.25},   {"-.5", true, -0.5},      {".", true, 0.0},
        {"1.2.3", false, kUntouched}, {"1e5", false, kUntouched}, {" +1.5 ", true, 1.5},
        {"1.5\t", true, 1.5},   {"", false, 0.0},         {"abc", false, kUntouched},
        {"--2", true, -2.0},    {"12", true, 12.0},       {"0.1", true, 0.1},
        {"1 2", false, kUntouched}, {"\t1", false, kUntouched}, {"7.", true, 7.0},
        {"-", false, 0.0},      {"65536.5", true, 65536.5}, {"1,5", false, kUntouched},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        double out = kUntouched;
        EXPECT_EQ(c.valid, STRING(c.text).ToReal(out));
        EXPECT_DOUBLE_EQ(c.out, out);
    }
}

TEST_F(StringReal, RoundTripsAtTheirDecimals)
{
    const double values[] = {0.0, 1.5, -2.25, 1234.5678, 0.001, -99999.99};
    for (double v : values) {
        SCOPED_TRACE(v);
        STRING s(30);
        ASSERT_TRUE(s.FromReal(v, 0, 4));
        double back = 0;
        EXPECT_TRUE(s.ToReal(back));
        // Four decimals are written, so the text may differ from the value by half a unit in the
        // last place, 0.00005.
        EXPECT_NEAR(v, back, 0.00005);
    }
}
