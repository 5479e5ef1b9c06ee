// Replaces the global allocation functions of the host test programs with
// ones over malloc that can be told to fail.
#include "support/FailingAllocator.h"

#include <cstdlib>
#include <new>

namespace {
// Negative means no forced failure; zero or more is how many allocations still succeed first.
int allocationsBeforeFailure = -1;

// With a count of 2, two calls succeed as it drops to 1 and then 0; later calls get null until the
// count is set again.
void *Allocate(std::size_t size)
{
    if (allocationsBeforeFailure == 0)
        return nullptr;
    if (allocationsBeforeFailure > 0)
        --allocationsBeforeFailure;
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte.
    return std::malloc(size == 0 ? 1 : size);
}

// The plain forms of new must throw rather than return null; the nothrow forms call Allocate
// directly.
void *AllocateOrThrow(std::size_t size)
{
    void *p = Allocate(size);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}
} // namespace

namespace doskit_test {
void FailAllocationsAfter(int count) { allocationsBeforeFailure = count; }
void StopFailingAllocations() { allocationsBeforeFailure = -1; }
} // namespace doskit_test

void *operator new(std::size_t size) { return AllocateOrThrow(size); }
void *operator new[](std::size_t size) { return AllocateOrThrow(size); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept { return Allocate(size); }
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept { return Allocate(size); }
// Memory from both new families comes from malloc, so each delete form must use free.
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { std::free(p); }
