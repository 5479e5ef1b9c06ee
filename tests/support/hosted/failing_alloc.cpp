// Replaces the global allocation functions of the host test programs with
// ones over malloc that can be told to fail. Each block remembers whether it
// came from operator new or operator new[], and freeing it with the other
// form of delete ends the program with a message, as the sanitizers would
// report it if they could see through this allocator.
#include "support/FailingAllocator.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
int allocationsBeforeFailure = -1;
int allocationsBeforeOneFailure = -1;

enum Form : unsigned { kSingle = 0x51A61E, kArray = 0xA55A4 };

struct alignas(std::max_align_t) Header {
    unsigned form;
};

void *Allocate(std::size_t size, Form form)
{
    if (allocationsBeforeFailure == 0)
        return nullptr;
    if (allocationsBeforeFailure > 0)
        --allocationsBeforeFailure;
    if (allocationsBeforeOneFailure == 0) {
        allocationsBeforeOneFailure = -1;
        return nullptr;
    }
    if (allocationsBeforeOneFailure > 0)
        --allocationsBeforeOneFailure;
    Header *header = static_cast<Header *>(std::malloc(sizeof(Header) + size));
    if (header == nullptr)
        return nullptr;
    header->form = form;
    return header + 1;
}

void *AllocateOrThrow(std::size_t size, Form form)
{
    void *p = Allocate(size, form);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void Free(void *p, Form form)
{
    if (p == nullptr)
        return;
    Header *header = static_cast<Header *>(p) - 1;
    if (header->form != form) {
        std::fprintf(stderr, "operator delete%s of a block from operator new%s\n", form == kArray ? "[]" : "",
                     form == kArray ? "" : "[]");
        std::abort();
    }
    std::free(header);
}
} // namespace

namespace doskit_test {
void FailAllocationsAfter(int count) { allocationsBeforeFailure = count; }
void FailOneAllocationAfter(int count) { allocationsBeforeOneFailure = count; }
void StopFailingAllocations()
{
    allocationsBeforeFailure = -1;
    allocationsBeforeOneFailure = -1;
}
} // namespace doskit_test

void *operator new(std::size_t size) { return AllocateOrThrow(size, kSingle); }
void *operator new[](std::size_t size) { return AllocateOrThrow(size, kArray); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept { return Allocate(size, kSingle); }
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept { return Allocate(size, kArray); }
void operator delete(void *p) noexcept { Free(p, kSingle); }
void operator delete[](void *p) noexcept { Free(p, kArray); }
void operator delete(void *p, std::size_t) noexcept { Free(p, kSingle); }
void operator delete[](void *p, std::size_t) noexcept { Free(p, kArray); }
void operator delete(void *p, const std::nothrow_t &) noexcept { Free(p, kSingle); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { Free(p, kArray); }
