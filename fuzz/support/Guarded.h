// A buffer lent to the library with guard bytes on both sides. The guards are
// poisoned for AddressSanitizer, so a stray access is reported where it
// happens, and hold a pattern that Check compares as well.
#ifndef DOSKIT_FUZZ_GUARDED_H
#define DOSKIT_FUZZ_GUARDED_H

#include <stddef.h>

#include <vector>

namespace doskit_fuzz {

class GuardedBuffer {
public:
    explicit GuardedBuffer(size_t size);
    ~GuardedBuffer();
    GuardedBuffer(const GuardedBuffer &) = delete;
    GuardedBuffer &operator=(const GuardedBuffer &) = delete;

    char *Data() { return storage_.data() + kGuard; }
    const char *Data() const { return storage_.data() + kGuard; }
    size_t Size() const { return size_; }
    // Aborts when a guard byte changed.
    void Check() const;

private:
    static const size_t kGuard = 32;
    size_t size_;
    std::vector<char> storage_;
};

} // namespace doskit_fuzz

#endif
