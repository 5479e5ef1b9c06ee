// Reads a fuzz input from the front as a stream of small values. Past the
// end every read gives 0 (or nothing), so any input is a whole program.
#ifndef DOSKIT_FUZZ_INPUT_H
#define DOSKIT_FUZZ_INPUT_H

#include <stddef.h>
#include <stdint.h>

#include <string>

namespace doskit_fuzz {

class Input {
public:
    Input(const uint8_t *data, size_t size) : data_(data), size_(size) {}

    bool Empty() const { return at_ >= size_; }

    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    bool Bool() { return (Byte() & 1) != 0; }
    uint16_t Word() { return static_cast<uint16_t>(Byte() | (Byte() << 8)); }
    uint32_t Long() { return Word() | (static_cast<uint32_t>(Word()) << 16); }
    double Real()
    {
        uint64_t bits = Long() | (static_cast<uint64_t>(Long()) << 32);
        double value;
        static_assert(sizeof value == sizeof bits, "a double is 64 bits");
        __builtin_memcpy(&value, &bits, sizeof value);
        return value;
    }

    // A value from 0 to count - 1 (0 when count is 0).
    unsigned Below(unsigned count) { return count == 0 ? 0 : Byte() % count; }

    // A length byte, then that many bytes (fewer at the end of the input).
    std::string Bytes()
    {
        size_t n = Byte();
        std::string out;
        while (n-- > 0 && at_ < size_)
            out += static_cast<char>(data_[at_++]);
        return out;
    }

    // Bytes with the zero bytes left out: a text as a C string holds it.
    std::string Text()
    {
        std::string raw = Bytes();
        std::string out;
        for (char c : raw) {
            if (c != 0)
                out += c;
        }
        return out;
    }

    // Everything that is left.
    std::string Rest()
    {
        std::string out(reinterpret_cast<const char *>(data_ + at_), size_ - at_);
        at_ = size_;
        return out;
    }

private:
    const uint8_t *data_;
    size_t size_;
    size_t at_ = 0;
};

} // namespace doskit_fuzz

#endif
