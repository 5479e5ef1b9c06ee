// The nothrow allocation functions, replaced: the blocks still come from the
// sanitizer's own operator new, so a block freed the wrong way is reported.
#include "Memory.h"

#include <new>

namespace doskit_fuzz {
namespace {
bool failing = false;
}

bool AllocationsFail() { return failing; }

NoMemory::NoMemory(bool active) : was_(failing) { failing = was_ || active; }

NoMemory::~NoMemory() { failing = was_; }

} // namespace doskit_fuzz

void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    if (doskit_fuzz::AllocationsFail())
        return nullptr;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    if (doskit_fuzz::AllocationsFail())
        return nullptr;
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}
