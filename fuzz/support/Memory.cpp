// The nothrow allocation functions, replaced: the blocks still come from the
// sanitizer's own operator new, so a block freed the wrong way is reported.
#include "Memory.h"

#include <new>

namespace doskit_fuzz {
namespace {
bool failing = false;
int failAfter = -1;
bool oneFailed = false;

bool NextFails()
{
    if (failing)
        return true;
    if (failAfter < 0)
        return false;
    if (failAfter-- > 0)
        return false;
    oneFailed = true;
    return true;
}
} // namespace

bool AllocationsFail() { return failing; }

FailOne::FailOne(int skip)
{
    failAfter = skip;
    oneFailed = false;
}

FailOne::~FailOne()
{
    failAfter = -1;
    oneFailed = false;
}

bool OneFailed() { return oneFailed; }

NoMemory::NoMemory(bool active) : was_(failing) { failing = was_ || active; }

NoMemory::~NoMemory() { failing = was_; }

} // namespace doskit_fuzz

void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    if (doskit_fuzz::NextFails())
        return nullptr;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    if (doskit_fuzz::NextFails())
        return nullptr;
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}
