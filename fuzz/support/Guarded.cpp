/*
 * Lays out one allocation as guard, lent bytes, guard, and keeps both guards poisoned except while
 * Check compares them or the destructor gives the storage back.
 */
#include "Guarded.h"

#include "Check.h"

#include <sanitizer/asan_interface.h>

namespace doskit_fuzz {
namespace {
const char kPattern = static_cast<char>(0xA5);
}

GuardedBuffer::GuardedBuffer(size_t size) : size_(size), storage_(size + 2 * kGuard, kPattern)
{
    ASAN_POISON_MEMORY_REGION(storage_.data(), kGuard);
    ASAN_POISON_MEMORY_REGION(storage_.data() + kGuard + size_, kGuard);
}

GuardedBuffer::~GuardedBuffer()
{
    ASAN_UNPOISON_MEMORY_REGION(storage_.data(), storage_.size());
}

void GuardedBuffer::Check() const
{
    // The comparison itself reads the guards, which AddressSanitizer would report while they are
    // poisoned.
    ASAN_UNPOISON_MEMORY_REGION(storage_.data(), storage_.size());
    for (size_t i = 0; i < kGuard; ++i) {
        // Distances count from the buffer: i = 0 is byte 32 before it, i = 31 byte 1.
        FUZZ_CHECK(storage_[i] == kPattern, "guard byte " + std::to_string(kGuard - i) + " before the buffer changed");
        FUZZ_CHECK(storage_[kGuard + size_ + i] == kPattern,
                   "guard byte " + std::to_string(i) + " after the " + std::to_string(size_) + "-byte buffer changed");
    }
    ASAN_POISON_MEMORY_REGION(storage_.data(), kGuard);
    ASAN_POISON_MEMORY_REGION(storage_.data() + kGuard + size_, kGuard);
}

} // namespace doskit_fuzz
