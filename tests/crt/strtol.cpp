// Whole numbers from texts: strtol and its kin, and atoi, read as the
// host's C library reads them.
#include <gtest/gtest.h>

#include <errno.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

struct Read {
    const char *text;
    int base;
    long long value;
    int consumed;
    // What errno holds after the call; 0 means that the read must leave it alone.
    int error;
};

} // namespace

// Uses strtoll because long long has 64 bits on both targets, so one table serves both. Base 0
// goes by the prefix: "017" is octal 15, and "08" stops after the 0 since 8 is no octal digit.
// "101012" in base 2 stops at the 2 with 10101b, 21. A number too large is still read to its last
// digit, so the end lies behind all 23 nines.
TEST(Strtol, SignedReadsStopAtTheFirstNonDigit)
{
    const Read cases[] = {
        {"0", 10, 0, 1, 0},
        {"  +42xyz", 10, 42, 5, 0},
        {"\t\n-17", 10, -17, 5, 0},
        {"", 10, 0, 0, 0},
        {"   ", 10, 0, 0, 0},   // no digits: the end is the text itself
        {"-", 10, 0, 0, 0},
        {"+ 5", 10, 0, 0, 0},
        {"0x1F", 16, 31, 4, 0},
        {"0X1f", 0, 31, 4, 0},
        {"0x", 16, 0, 1, 0},    // the 0 alone is the number
        {"0xg", 0, 0, 1, 0},
        {"017", 0, 15, 3, 0},
        {"08", 0, 0, 1, 0},
        {"019", 10, 19, 3, 0},
        {"Zz", 36, 1295, 2, 0},
        {"101012", 2, 21, 5, 0},
        {"9223372036854775807", 10, INT64_MAX, 19, 0},
        {"9223372036854775808", 10, INT64_MAX, 19, ERANGE},
        {"-9223372036854775808", 10, INT64_MIN, 20, 0},
        {"-9223372036854775809", 10, INT64_MIN, 20, ERANGE},
        {"99999999999999999999999x", 10, INT64_MAX, 23, ERANGE},
        {"-0x8000000000000000", 16, INT64_MIN, 19, 0},
    };
    for (const Read &c : cases) {
        SCOPED_TRACE(c.text);
        char *end = nullptr;
        // Only a failing read sets errno, so an ERANGE left by the case before must be cleared
        // first.
        errno = 0;
        EXPECT_EQ(c.value, strtoll(c.text, &end, c.base));
        EXPECT_EQ(c.consumed, end - c.text);
        EXPECT_EQ(c.error, errno);
    }
}

// The digits are read first and a minus then negates modulo 2^64: "-18446744073709551615" gives 1
// without an error. Digits that do not fit give the maximum and ERANGE, whatever the sign.
TEST(Strtol, UnsignedReadsNegateAndClamp)
{
    const struct {
        const char *text;
        int base;
        unsigned long long value;
        int error;
    } cases[] = {
        {"18446744073709551615", 10, UINT64_MAX, 0},
        {"18446744073709551616", 10, UINT64_MAX, ERANGE},
        {"-1", 10, UINT64_MAX, 0},
        {"-18446744073709551615", 10, 1, 0},
        {"-18446744073709551616", 10, UINT64_MAX, ERANGE},
        {"0xFFFFFFFFFFFFFFFF", 0, UINT64_MAX, 0},
        {" 777", 8, 511, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        errno = 0;
        EXPECT_EQ(c.value, strtoull(c.text, nullptr, c.base));
        EXPECT_EQ(c.error, errno);
    }
}

TEST(Strtol, ABaseOutsideTwoTo36IsRefused)
{
    // 0 is not among them: it is a valid base that asks for the prefix to decide.
    const int bases[] = {-1, 1, 37};
    for (int base : bases) {
        SCOPED_TRACE(base);
        errno = 0;
        EXPECT_EQ(0, strtol("12", nullptr, base));
        EXPECT_EQ(EINVAL, errno);
    }
}

// long has 32 bits in real mode and 64 on the host: the texts come from the
// limits themselves.
TEST(Strtol, LongsHoldTheirOwnRange)
{
    char text[32];
    snprintf(text, sizeof text, "%ld", LONG_MAX);
    errno = 0;
    EXPECT_EQ(LONG_MAX, strtol(text, nullptr, 10));
    EXPECT_EQ(0, errno);
    // The addition is done unsigned, where it cannot overflow, and gives the size of LONG_MIN;
    // with the minus sign the text is just in range.
    snprintf(text, sizeof text, "-%lu", static_cast<unsigned long>(LONG_MAX) + 1);
    EXPECT_EQ(LONG_MIN, strtol(text, nullptr, 10));
    EXPECT_EQ(0, errno);
    // The same digits without the minus are one above LONG_MAX. errno is still 0 from the check
    // before, so the ERANGE is this call's.
    snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(LONG_MAX) + 1);
    EXPECT_EQ(LONG_MAX, strtol(text, nullptr, 10));
    EXPECT_EQ(ERANGE, errno);
    text[0] = '-';
    errno = 0;
    // Written behind the minus sign; LONG_MAX + 2 is one more than LONG_MIN's size, with 32 bits
    // "-2147483649".
    snprintf(text + 1, sizeof text - 1, "%lu", static_cast<unsigned long>(LONG_MAX) + 2);
    EXPECT_EQ(LONG_MIN, strtol(text, nullptr, 10));
    EXPECT_EQ(ERANGE, errno);

    snprintf(text, sizeof text, "%lu", ULONG_MAX);
    errno = 0;
    EXPECT_EQ(ULONG_MAX, strtoul(text, nullptr, 10));
    EXPECT_EQ(0, errno);
    // The last digit becomes 6, one above the maximum, without a carry into the other digits.
    text[strlen(text) - 1] += 1;  // ULONG_MAX ends in 5 on both
    EXPECT_EQ(ULONG_MAX, strtoul(text, nullptr, 10));
    EXPECT_EQ(ERANGE, errno);
    EXPECT_EQ(ULONG_MAX, strtoul("-1", nullptr, 10));
}

TEST(Strtol, AtoiAndItsKin)
{
    EXPECT_EQ(-123, atoi("  -123abc"));
    EXPECT_EQ(0, atoi("abc"));
    EXPECT_EQ(2147483647, atoi("2147483647"));
    // Written as a subtraction because 2147483648 does not fit a long of 32 bits.
    EXPECT_EQ(-2147483647L - 1, atol("-2147483648"));
    EXPECT_EQ(INT64_MIN, atoll("-9223372036854775808"));
    EXPECT_EQ(8, atoi("08"));  // always base 10
}
