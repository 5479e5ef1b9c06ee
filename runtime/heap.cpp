#include "heap.h"

#include <stdint.h>

namespace rt {
namespace {

// Every block starts with its size (header included) and a free flag; blocks
// lie end to end from the heap's start, so the next one is found by adding.
struct Block {
    uint16_t size;
    uint16_t free;
};

uint8_t *heapStart;
uint8_t *heapEnd;
int allocationsBeforeFailure = -1;
int allocationsBeforeOneFailure = -1;

Block *At(uint8_t *p) { return reinterpret_cast<Block *>(p); }

// Merges each free block with the free blocks that follow it.
void Coalesce()
{
    for (uint8_t *p = heapStart; p < heapEnd; p += At(p)->size) {
        Block *b = At(p);
        if (!b->free)
            continue;
        while (p + b->size < heapEnd && At(p + b->size)->free)
            b->size = static_cast<uint16_t>(b->size + At(p + b->size)->size);
    }
}

} // namespace

void HeapInit(void *start, void *end)
{
    uintptr_t s = (reinterpret_cast<uintptr_t>(start) + 3u) & ~uintptr_t(3);
    heapStart = reinterpret_cast<uint8_t *>(s);
    heapEnd = static_cast<uint8_t *>(end);
    Block *first = At(heapStart);
    first->size = static_cast<uint16_t>(heapEnd - heapStart);
    first->free = 1;
}

void *HeapAllocate(size_t size)
{
    if (allocationsBeforeFailure == 0)
        return nullptr;
    if (allocationsBeforeOneFailure == 0) {
        allocationsBeforeOneFailure = -1;
        return nullptr;
    }
    if (size > 0xF000u)
        return nullptr;
    size_t need = (size + sizeof(Block) + 3u) & ~size_t(3);
    for (int pass = 0; pass < 2; ++pass) {
        for (uint8_t *p = heapStart; p < heapEnd; p += At(p)->size) {
            Block *b = At(p);
            if (!b->free || b->size < need)
                continue;
            if (b->size >= need + sizeof(Block) + 4u) {
                Block *rest = At(p + need);
                rest->size = static_cast<uint16_t>(b->size - need);
                rest->free = 1;
                b->size = static_cast<uint16_t>(need);
            }
            b->free = 0;
            if (allocationsBeforeFailure > 0)
                --allocationsBeforeFailure;
            if (allocationsBeforeOneFailure > 0)
                --allocationsBeforeOneFailure;
            return p + sizeof(Block);
        }
        Coalesce();
    }
    return nullptr;
}

void HeapFree(void *block)
{
    if (block == nullptr)
        return;
    At(static_cast<uint8_t *>(block) - sizeof(Block))->free = 1;
}

size_t HeapFreeBytes()
{
    Coalesce();
    size_t total = 0;
    for (uint8_t *p = heapStart; p < heapEnd; p += At(p)->size) {
        if (At(p)->free)
            total += At(p)->size - sizeof(Block);
    }
    return total;
}

void FailAllocationsAfter(int count) { allocationsBeforeFailure = count; }
void FailOneAllocationAfter(int count) { allocationsBeforeOneFailure = count; }

} // namespace rt
