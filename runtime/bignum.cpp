// Bignum: schoolbook arithmetic on 16-bit limbs, least significant first.
// A result that would outgrow kLimbs keeps its low limbs; callers size their
// numbers so that this never happens.
#include "bignum.h"

namespace rt {

void Bignum::Trim()
{
    // Keeps the top limb nonzero and makes zero an empty number; Compare and BitLength rely on
    // both.
    while (size_ > 0 && limb_[size_ - 1] == 0)
        --size_;
}

void Bignum::Set(uint64_t value)
{
    size_ = 0;
    for (; value != 0; value >>= 16)
        limb_[size_++] = static_cast<uint16_t>(value);
}

int BitLength(uint64_t value)
{
    int bits = 0;
    for (; value != 0; value >>= 1)
        ++bits;
    return bits;
}

int Bignum::BitLength() const
{
    if (size_ == 0)
        return 0;
    // Every limb below the top counts in full: limbs {0, 1} give 16 + 1 = 17.
    int bits = (size_ - 1) * 16;
    for (uint32_t top = limb_[size_ - 1]; top != 0; top >>= 1)
        ++bits;
    return bits;
}

bool Bignum::Bit(int index) const
{
    int at = index >> 4;
    return index >= 0 && at < size_ && ((limb_[at] >> (index & 15)) & 1u) != 0;
}

bool Bignum::AnyBitBelow(int index) const
{
    int whole = index >> 4;
    for (int i = 0; i < whole && i < size_; ++i) {
        if (limb_[i] != 0)
            return true;
    }
    // Index 20 checks all of limb 0 above, then the low four bits of limb 1 with mask 0Fh. The
    // index must not be negative.
    return whole < size_ && (limb_[whole] & ((1u << (index & 15)) - 1u)) != 0;
}

void Bignum::MultiplyAdd(uint32_t factor, uint32_t addend)
{
    uint32_t carry = addend;
    for (int i = 0; i < size_; ++i) {
        // With factor and addend below 2^16 the sum cannot pass 32 bits: FFFFh * FFFFh + FFFFh is
        // FFFF0000h. An empty number skips the loop and becomes the addend.
        uint32_t product = limb_[i] * factor + carry;
        limb_[i] = static_cast<uint16_t>(product);
        carry = product >> 16;
    }
    if (carry != 0 && size_ < kLimbs)
        limb_[size_++] = static_cast<uint16_t>(carry);
}

void Bignum::MultiplyByPowerOfFive(int exponent)
{
    // 5^6 is the largest power of five below 2^16.
    for (; exponent >= 6; exponent -= 6)
        MultiplyAdd(15625, 0);
    static const uint16_t kSmall[6] = {1, 5, 25, 125, 625, 3125};
    // Exponent is now 0 to 5; 13, for instance, took two steps of 5^6 and leaves 5^1. It must not
    // start negative.
    MultiplyAdd(kSmall[exponent], 0);
}

void Bignum::ShiftLeft(int bits)
{
    // Steps of 15 keep each factor within 16 bits: 40 is shifted as 15, 15 and 10.
    for (; bits > 15; bits -= 15)
        MultiplyAdd(1u << 15, 0);
    MultiplyAdd(1u << bits, 0);
}

void Bignum::ShiftRightOne()
{
    for (int i = 0; i < size_; ++i) {
        // Going upward reads the next limb before it is changed; its lowest bit becomes this
        // limb's top bit.
        uint32_t next = i + 1 < size_ ? limb_[i + 1] : 0;
        limb_[i] = static_cast<uint16_t>((limb_[i] >> 1) | (next << 15));
    }
    Trim();
}

uint32_t Bignum::Divide(uint32_t divisor)
{
    uint32_t remainder = 0;
    for (int i = size_ - 1; i >= 0; --i) {
        // The remainder stays below the divisor, so current fits 32 bits and its quotient fits one
        // limb.
        uint32_t current = (remainder << 16) | limb_[i];
        limb_[i] = static_cast<uint16_t>(current / divisor);
        remainder = current % divisor;
    }
    Trim();
    return remainder;
}

int Bignum::Compare(const Bignum &other) const
{
    // Without leading zero limbs, the longer number is the larger.
    if (size_ != other.size_)
        return size_ < other.size_ ? -1 : 1;
    for (int i = size_ - 1; i >= 0; --i) {
        if (limb_[i] != other.limb_[i])
            return limb_[i] < other.limb_[i] ? -1 : 1;
    }
    return 0;
}

void Bignum::Subtract(const Bignum &other)
{
    uint32_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
        // This can reach 10000h, a full limb plus the borrow, hence the 32-bit type.
        uint32_t subtrahend = (i < other.size_ ? other.limb_[i] : 0u) + borrow;
        uint32_t value = limb_[i];
        borrow = value < subtrahend ? 1u : 0u;
        limb_[i] = static_cast<uint16_t>(value - subtrahend);
    }
    Trim();
}

} // namespace rt
