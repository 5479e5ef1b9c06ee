// The routines g++ calls for 64-bit division and bit counts, which it does
// not emit inline for the 386. They must be built here with -m16: the host's
// 32-bit libgcc is 32-bit-mode code. A divisor of 0 raises the CPU's divide
// error, as a 32-bit division by 0 does.
#include <stdint.h>

namespace {

uint32_t High(uint64_t v) { return static_cast<uint32_t>(v >> 32); }
uint32_t Low(uint64_t v) { return static_cast<uint32_t>(v); }

// (high:low) / divisor, which the CPU does in one step when high < divisor.
uint32_t DivideWide(uint32_t high, uint32_t low, uint32_t divisor, uint32_t *remainder)
{
    uint32_t quotient;
    asm("divl %4" : "=a"(quotient), "=d"(*remainder) : "a"(low), "d"(high), "rm"(divisor) : "cc");
    return quotient;
}

uint64_t DivideUnsigned(uint64_t n, uint64_t d, uint64_t *remainder)
{
    uint64_t q;
    if (High(d) == 0) {
        uint32_t r;
        uint32_t qHigh = 0;
        uint32_t nHigh = High(n);
        if (nHigh >= Low(d)) {
            qHigh = DivideWide(0, nHigh, Low(d), &r);
            nHigh = r;
        }
        q = (static_cast<uint64_t>(qHigh) << 32) | DivideWide(nHigh, Low(n), Low(d), &r);
        if (remainder != nullptr)
            *remainder = r;
        return q;
    }
    // The divisor has 33 bits or more, so the quotient fits in 32. Its
    // estimate from the divisor's leading 32 bits (shifted to the top) and
    // half the dividend (so that the step cannot overflow) is the quotient
    // or one more; one less than that is the quotient or one less.
    int shift = __builtin_clz(High(d));
    uint32_t top = High(d << shift);
    uint32_t r;
    uint64_t half = n >> 1;
    uint32_t estimate = DivideWide(High(half), Low(half), top, &r);
    q = (static_cast<uint64_t>(estimate) << shift) >> 31;
    if (q != 0)
        --q;
    if (n - q * d >= d)
        ++q;
    if (remainder != nullptr)
        *remainder = n - q * d;
    return q;
}

uint64_t Magnitude(int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

int64_t WithSign(uint64_t v, bool negative) { return static_cast<int64_t>(negative ? 0 - v : v); }

int CountOnes(uint32_t v)
{
    v = v - ((v >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    v = (v + (v >> 4)) & 0x0F0F0F0Fu;
    return static_cast<int>((v * 0x01010101u) >> 24);
}

} // namespace

extern "C" {

uint64_t __udivmoddi4(uint64_t n, uint64_t d, uint64_t *remainder) { return DivideUnsigned(n, d, remainder); }

uint64_t __udivdi3(uint64_t n, uint64_t d) { return DivideUnsigned(n, d, nullptr); }

uint64_t __umoddi3(uint64_t n, uint64_t d)
{
    uint64_t r;
    DivideUnsigned(n, d, &r);
    return r;
}

// Signed: the quotient rounds toward zero, the remainder has the dividend's sign.
int64_t __divmoddi4(int64_t n, int64_t d, int64_t *remainder)
{
    uint64_t r;
    uint64_t q = DivideUnsigned(Magnitude(n), Magnitude(d), &r);
    if (remainder != nullptr)
        *remainder = WithSign(r, n < 0);
    return WithSign(q, (n < 0) != (d < 0));
}

int64_t __divdi3(int64_t n, int64_t d) { return __divmoddi4(n, d, nullptr); }

int64_t __moddi3(int64_t n, int64_t d)
{
    int64_t r;
    __divmoddi4(n, d, &r);
    return r;
}

int __ctzdi2(uint64_t v) { return Low(v) != 0 ? __builtin_ctz(Low(v)) : 32 + __builtin_ctz(High(v)); }

int __ffsdi2(uint64_t v) { return v == 0 ? 0 : __ctzdi2(v) + 1; }

int __popcountsi2(uint32_t v) { return CountOnes(v); }

int __popcountdi2(uint64_t v) { return CountOnes(Low(v)) + CountOnes(High(v)); }

} // extern "C"
