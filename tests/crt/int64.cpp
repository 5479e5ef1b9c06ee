// 64-bit arithmetic gives the host's results: the division routines and the
// shifts, products and conversions g++ emits inline in real mode.
#include <gtest/gtest.h>

#include <stdint.h>

namespace {

// Keeps the compiler from working the results out itself.
template <typename T>
T Hide(T value)
{
    // A volatile read must happen at run time, so the arithmetic on the result cannot be folded
    // into a constant.
    volatile T hidden = value;
    return hidden;
}

// A 64-bit pseudo-random sequence with every bit mixed in.
uint64_t NextRandom(uint64_t &state)
{
    // The multiplier and the increment are both odd, so the lowest bit of state merely alternates.
    // Folding the high bits down hides that in the result, while state itself goes on unfolded.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state ^ (state >> 29);
}

} // namespace

TEST(Int64, UnsignedQuotientsAndRemainders)
{
    // Many rows sit on either side of the 32-bit boundary, in the divisor, the quotient or the
    // remainder. For example 2^64 - 1 is (2^32 - 1) * (2^32 + 1), so dividing it by 0xFFFFFFFF
    // gives 0x100000001 and leaves nothing.
    const struct {
        uint64_t n, d, quotient, remainder;
    } cases[] = {
        {0x0000000000000000ULL, 0x1ULL, 0x0ULL, 0x0ULL},
        {0x0000000000000001ULL, 0x1ULL, 0x1ULL, 0x0ULL},
        {0xFFFFFFFFFFFFFFFFULL, 0x1ULL, 0xFFFFFFFFFFFFFFFFULL, 0x0ULL},
        {0xFFFFFFFFFFFFFFFFULL, 0x2ULL, 0x7FFFFFFFFFFFFFFFULL, 0x1ULL},
        {0xFFFFFFFFFFFFFFFFULL, 0xFFFFFFFFULL, 0x100000001ULL, 0x0ULL},
        {0xFFFFFFFFFFFFFFFFULL, 0x100000000ULL, 0xFFFFFFFFULL, 0xFFFFFFFFULL},
        {0xFFFFFFFFFFFFFFFFULL, 0xFFFFFFFFFFFFFFFFULL, 0x1ULL, 0x0ULL},
        {0xFFFFFFFFFFFFFFFEULL, 0xFFFFFFFFFFFFFFFFULL, 0x0ULL, 0xFFFFFFFFFFFFFFFEULL},
        {0x123456789ABCDEF0ULL, 0x12345ULL, 0x100005B00205ULL, 0xA497ULL},
        {0x8000000000000000ULL, 0x80000001ULL, 0xFFFFFFFEULL, 0x2ULL},
        {0xFFFFFFFF00000000ULL, 0xFFFFFFFFULL, 0x100000000ULL, 0x0ULL},
        {10000000000000000000ULL, 1000000000ULL, 10000000000ULL, 0x0ULL},
        {10000000000000000000ULL, 10000000000ULL, 1000000000ULL, 0x0ULL},
        {0x0000000100000000ULL, 0x100000001ULL, 0x0ULL, 0x100000000ULL},
        {0xFFFFFFFFFFFFFFFFULL, 0x8000000000000000ULL, 0x1ULL, 0x7FFFFFFFFFFFFFFFULL},
        {0x7FFFFFFFFFFFFFFFULL, 0x1FFFFFFFFULL, 0x40000000ULL, 0x3FFFFFFFULL},
        {0xFEDCBA9876543210ULL, 0x123456789ULL, 0xE0000000ULL, 0x96543210ULL},
        {0xFFFFFFFFFFFFFFFEULL, 0xFFFFFFFF00000001ULL, 0x1ULL, 0xFFFFFFFDULL},
        {0x00000001FFFFFFFFULL, 0x1FFFFFFFFULL, 0x1ULL, 0x0ULL},
        {12345678901234567890ULL, 9876543210987ULL, 0x1312CFULL, 0x8E15E603BCDULL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.n);
        SCOPED_TRACE(c.d);
        // Only the operands are hidden; the expected values stay constants from the table.
        uint64_t n = Hide(c.n), d = Hide(c.d);
        EXPECT_EQ(c.quotient, n / d);
        EXPECT_EQ(c.remainder, n % d);
    }
}

TEST(Int64, QuotientTimesDivisorPlusRemainderIsTheDividend)
{
    uint64_t state = 1;
    for (int i = 0; i < 3000; ++i) {
        // The shifts vary the size of both operands. At i = 10, n keeps 54 bits and d 58, so the
        // quotient is often 0; at i = 9, d is shifted by 63 and keeps a single bit.
        uint64_t n = NextRandom(state) >> (i % 64);
        uint64_t d = NextRandom(state) >> ((i * 7) % 64);
        // Large shifts often leave a divisor of 0, and dividing by that is undefined.
        if (d == 0)
            continue;
        uint64_t q = n / d, r = n % d;
        // The equation alone would accept a quotient that is too small: 7 / 2 as 2 remainder 3
        // still adds up to 7. The assertions end the test at the first bad pair.
        ASSERT_LT(r, d) << n << " / " << d;
        ASSERT_EQ(n, q * d + r) << n << " / " << d;
        // q * d did not wrap: q is at most n / d.
        ASSERT_LE(q, n) << n << " / " << d;
    }
}

TEST(Int64, SignedQuotientsRoundTowardZero)
{
    // The remainder takes the sign of the dividend: -7 / 2 is -3 remainder -1, where rounding down
    // would give -4 and 1. INT64_MIN / -1 must stay out of this table, as its quotient 2^63 does
    // not fit in int64_t.
    const struct {
        int64_t n, d, quotient, remainder;
    } cases[] = {
        {-7, 2, -3, -1},
        {7, -2, -3, 1},
        {-7, -2, 3, -1},
        {INT64_MIN, 1, INT64_MIN, 0},
        {INT64_MIN, 2, -4611686018427387904LL, 0},
        {INT64_MAX, -1, -INT64_MAX, 0},
        {INT64_MIN, INT64_MAX, -1, -1},
        {-1000000000000LL, 7, -142857142857LL, -1},
        {123456789012345LL, -1000, -123456789012LL, 345},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.n);
        SCOPED_TRACE(c.d);
        int64_t n = Hide(c.n), d = Hide(c.d);
        EXPECT_EQ(c.quotient, n / d);
        EXPECT_EQ(c.remainder, n % d);
    }
}

TEST(Int64, ShiftsAndProducts)
{
    // Only the top and bottom bits are set, so a bit lost or misplaced at either end shows.
    const uint64_t value = Hide(0x8000000000000001ULL);
    // The counts 31, 32 and 33 move bits across the middle of the value. Shifting right by 32
    // gives 0x80000000 unsigned, but -2147483648 signed, because the sign fills the upper half. A
    // count of 64 would be undefined.
    const struct {
        int count;
        uint64_t left, right;
        int64_t arithmetic;
    } shifts[] = {
        {0, 0x8000000000000001ULL, 0x8000000000000001ULL, INT64_MIN + 1},
        {1, 0x0000000000000002ULL, 0x4000000000000000ULL, -4611686018427387904LL},
        {31, 0x0000000080000000ULL, 0x0000000100000000ULL, -4294967296LL},
        {32, 0x0000000100000000ULL, 0x0000000080000000ULL, -2147483648LL},
        {33, 0x0000000200000000ULL, 0x0000000040000000ULL, -1073741824LL},
        {63, 0x8000000000000000ULL, 0x0000000000000001ULL, -1},
    };
    for (const auto &s : shifts) {
        SCOPED_TRACE(s.count);
        int count = Hide(s.count);
        EXPECT_EQ(s.left, value << count);
        EXPECT_EQ(s.right, value >> count);
        EXPECT_EQ(s.arithmetic, static_cast<int64_t>(value) >> count);
    }
    // The products keep the low 64 bits. The largest value squared gives 1, just as -1 * -1 does.
    EXPECT_EQ(0xFFFFFFFE00000001ULL, Hide(0xFFFFFFFFULL) * Hide(0xFFFFFFFFULL));
    EXPECT_EQ(0xFFFFFFFFFFFFFFFFULL, Hide(0x100000001ULL) * Hide(0xFFFFFFFFULL));
    EXPECT_EQ(0x0000000000000001ULL, Hide(0xFFFFFFFFFFFFFFFFULL) * Hide(0xFFFFFFFFFFFFFFFFULL));
    EXPECT_EQ(-15, Hide(int64_t(-3)) * Hide(int64_t(5)));
    EXPECT_EQ(0xFA00ACCC6D011126ULL, Hide(0x123456789ULL) * Hide(0xFEDCBA9876ULL));
}

TEST(Int64, ConversionsWithDouble)
{
    // A double holds 53 significant bits. 2^53 + 1 lies halfway between 2^53 and 2^53 + 2 and goes
    // to the even 2^53; 2^53 + 3 goes up to 2^53 + 4. The largest uint64_t rounds up to 2^64.
    const struct {
        uint64_t value;
        double converted;
    } toDouble[] = {
        {0xFFFFFFFFFFFFFFFFULL, 18446744073709551616.0},
        {0x8000000000000000ULL, 9223372036854775808.0},
        {(1ULL << 53) + 1, 9007199254740992.0},  // a tie, to even
        {(1ULL << 53) + 3, 9007199254740996.0},
        {0xFFFFFFFFULL, 4294967295.0},
        {12345, 12345.0},
    };
    for (const auto &c : toDouble) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.converted, static_cast<double>(Hide(c.value)));
    }
    EXPECT_EQ(-9223372036854775808.0, static_cast<double>(Hide(INT64_MIN)));
    EXPECT_EQ(-9007199254740992.0, static_cast<double>(Hide(-(int64_t(1) << 53) - 1)));
    EXPECT_EQ(18446744073709551616.0f, static_cast<float>(Hide(0xFFFFFFFFFFFFFFFFULL)));

    // This is 2^64 - 2048, the largest double below 2^64; converting 2^64 itself would be
    // undefined.
    EXPECT_EQ(0xFFFFFFFFFFFFF800ULL, static_cast<uint64_t>(Hide(18446744073709549568.0)));
    // 2^63 is already too large for int64_t, so a signed conversion alone cannot produce it.
    EXPECT_EQ(0x8000000000000000ULL, static_cast<uint64_t>(Hide(9223372036854775808.0)));
    EXPECT_EQ(12345u, static_cast<uint64_t>(Hide(12345.9)));
    EXPECT_EQ(INT64_MIN, static_cast<int64_t>(Hide(-9223372036854775808.0)));
    EXPECT_EQ(-12345, static_cast<int64_t>(Hide(-12345.9)));  // toward zero
    EXPECT_EQ(0xFFFFFFFFu, static_cast<uint32_t>(Hide(4294967295.0)));
    EXPECT_EQ(0x8000000000000000ULL, static_cast<uint64_t>(Hide(9223372036854775808.0f)));
}

TEST(Int64, BitCounts)
{
    // For a nonzero value, first is trailing + 1, as ffs counts bits from 1.
    const struct {
        uint64_t value;
        int ones, trailing, first;
    } cases[] = {
        {0x0000000000000001ULL, 1, 0, 1},
        {0x8000000000000000ULL, 1, 63, 64},
        {0x0000000100000000ULL, 1, 32, 33},
        {0xFFFFFFFFFFFFFFFFULL, 64, 0, 1},
        {0x00F0000000000F00ULL, 8, 8, 9},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        uint64_t v = Hide(c.value);
        EXPECT_EQ(c.ones, __builtin_popcountll(v));
        EXPECT_EQ(c.trailing, __builtin_ctzll(v));
        EXPECT_EQ(c.first, __builtin_ffsll(static_cast<long long>(v)));
        // Takes the upper half's bits from the total to get the lower half's: for
        // 0x00F0000000000F00 that is 8 - 4 = 4.
        EXPECT_EQ(c.ones - (c.value >> 32 != 0 ? __builtin_popcount(static_cast<uint32_t>(v >> 32)) : 0),
                  __builtin_popcount(static_cast<uint32_t>(v)));
    }
    // ffs is defined for 0, but ctz is not, so 0 is tested here and not in the table.
    EXPECT_EQ(0, __builtin_ffsll(Hide(0LL)));
}
