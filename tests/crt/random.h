// Random: a fixed pseudo-random sequence (xorshift32) for tests that draw
// many cases; the same on both targets, so a hash of what it drew can be
// written into the test.
#ifndef DOSKIT_TESTS_CRT_RANDOM_H
#define DOSKIT_TESTS_CRT_RANDOM_H

#include <stdint.h>

class Random {
public:
    uint32_t Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    uint32_t Below(uint32_t limit) { return Next() % limit; }
    uint64_t Wide() { return static_cast<uint64_t>(Next()) << 32 | Next(); }

private:
    uint32_t state_ = 2463534242u;
};

#endif
