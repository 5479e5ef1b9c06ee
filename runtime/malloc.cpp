// malloc and its kin over the runtime heap.
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "heap.h"

namespace {

// Gives malloc and calloc's overflow path the same failure report; a block that was found leaves
// errno untouched.
void *Allocated(void *block)
{
    if (block == nullptr)
        errno = ENOMEM;
    return block;
}

} // namespace

extern "C" {

void *malloc(size_t size) { return Allocated(rt::HeapAllocate(size)); }

void *calloc(size_t count, size_t size)
{
    size_t total;
    // A wrapped product would pass for a small request: 65536 * 65536 is 0 in a 32-bit size_t.
    if (__builtin_mul_overflow(count, size, &total))
        return Allocated(nullptr);
    void *block = malloc(total);
    if (block != nullptr)
        memset(block, 0, total);
    return block;
}

void *realloc(void *block, size_t size)
{
    if (block == nullptr)
        return malloc(size);
    if (size == 0) {
        rt::HeapFree(block);
        return nullptr;
    }
    if (rt::HeapResize(block, size))
        return block;
    void *moved = malloc(size);
    if (moved != nullptr) {
        size_t had = rt::HeapBlockSize(block);
        // The smaller size bounds the copy, so growing from 100 to 300 bytes copies 100; the old
        // block is freed only afterwards.
        memcpy(moved, block, had < size ? had : size);
        rt::HeapFree(block);
    }
    return moved;
}

void free(void *block) { rt::HeapFree(block); }

} // extern "C"
