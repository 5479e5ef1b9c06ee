// Exact unsigned integers of a few thousand bits, enough to hold any double
// times a power of five or ten, for converting floating point between binary
// and decimal without rounding on the way. Limbs are 16 bits so that every
// step fits 32-bit arithmetic, which a 386 does natively even in real mode.
#ifndef DOSKIT_RUNTIME_BIGNUM_H
#define DOSKIT_RUNTIME_BIGNUM_H

#include <stdint.h>

namespace rt {

// The number of bits value needs: 0 for 0, 64 from 2^63.
int BitLength(uint64_t value);

class Bignum {
public:
    // 2752 bits: a 64-bit mantissa times 5 to the 1100th fits with room.
    static const int kLimbs = 172;
    static const int kBits = kLimbs * 16;

    Bignum() : size_(0) {}

    void Set(uint64_t value);
    bool IsZero() const { return size_ == 0; }
    int BitLength() const;
    bool Bit(int index) const;
    // True when any bit below index is set.
    bool AnyBitBelow(int index) const;

    // *this = *this * factor + addend.
    void MultiplyAdd(uint32_t factor, uint32_t addend);
    void MultiplyByPowerOfFive(int exponent);
    void ShiftLeft(int bits);
    void ShiftRightOne();
    // *this /= divisor (below 2^16); => the remainder.
    uint32_t Divide(uint32_t divisor);

    // <0, 0 or >0 as *this is below, equal to or above other.
    int Compare(const Bignum &other) const;
    // *this -= other, where other is not above *this.
    void Subtract(const Bignum &other);

private:
    void Trim();

    uint16_t limb_[kLimbs];
    int size_;
};

} // namespace rt

#endif
