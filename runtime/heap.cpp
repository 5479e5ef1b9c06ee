#include "heap.h"

#include <stdint.h>

#include "stack.h"

namespace rt {
namespace {

// Every block starts with its size (header included) and a free flag; blocks
// lie end to end from the heap's start, so the next one is found by adding.
struct Block {
    uint16_t size;
    uint16_t free;
};

// The largest block the heap hands out, header included.
const size_t kLargestBlock = 0xF000u;
// A block left over by a split holds at least a header and 4 bytes.
const size_t kSmallestRest = sizeof(Block) + 4u;

uint8_t *heapStart;
uint8_t *heapEnd;
int allocationsBeforeFailure = -1;
int allocationsBeforeOneFailure = -1;

Block *At(uint8_t *p) { return reinterpret_cast<Block *>(p); }

Block *Header(const void *block) { return At(static_cast<uint8_t *>(const_cast<void *>(block)) - sizeof(Block)); }

uint8_t *Next(Block *b) { return reinterpret_cast<uint8_t *>(b) + b->size; }

// The block size for size bytes, or 0 when no block can be that large.
size_t BlockSizeFor(size_t size)
{
    if (size > kLargestBlock - sizeof(Block) - 3u)
        return 0;
    return (size + sizeof(Block) + 3u) & ~size_t(3);
}

// Keeps need bytes in the block and makes the rest a free block of its own
// when it is large enough for one.
void Split(Block *b, size_t need)
{
    if (b->size < need + kSmallestRest)
        return;
    Block *rest = At(reinterpret_cast<uint8_t *>(b) + need);
    rest->size = static_cast<uint16_t>(b->size - need);
    rest->free = 1;
    b->size = static_cast<uint16_t>(need);
}

// Joins the free blocks that follow b to it.
void Absorb(Block *b)
{
    while (Next(b) < heapEnd && At(Next(b))->free)
        b->size = static_cast<uint16_t>(b->size + At(Next(b))->size);
}

// Merges each free block with the free blocks that follow it.
void Coalesce()
{
    for (uint8_t *p = heapStart; p < heapEnd; p += At(p)->size) {
        if (At(p)->free)
            Absorb(At(p));
    }
}

} // namespace

void HeapInit(void *start, void *end)
{
    uintptr_t s = (reinterpret_cast<uintptr_t>(start) + 3u) & ~uintptr_t(3);
    heapStart = reinterpret_cast<uint8_t *>(s);
    heapEnd = static_cast<uint8_t *>(end);
    Block *first = At(heapStart);
    // Sizes are 16 bits wide, so the stretch must be shorter than 64 KB.
    first->size = static_cast<uint16_t>(heapEnd - heapStart);
    first->free = 1;
}

void *HeapAllocate(size_t size)
{
    CheckStack();
    if (allocationsBeforeFailure == 0)
        return nullptr;
    if (allocationsBeforeOneFailure == 0) {
        allocationsBeforeOneFailure = -1;
        return nullptr;
    }
    size_t need = BlockSizeFor(size);
    if (need == 0)
        return nullptr;
    for (int pass = 0; pass < 2; ++pass) {
        for (uint8_t *p = heapStart; p < heapEnd; p += At(p)->size) {
            Block *b = At(p);
            if (!b->free || b->size < need)
                continue;
            Split(b, need);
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
    CheckStack();
    if (block != nullptr)
        Header(block)->free = 1;
}

size_t HeapBlockSize(const void *block) { return Header(block)->size - sizeof(Block); }

bool HeapResize(void *block, size_t size)
{
    CheckStack();
    size_t need = BlockSizeFor(size);
    if (need == 0)
        return false;
    Block *b = Header(block);
    uint16_t had = b->size;
    if (need > had)
        Absorb(b);
    if (b->size >= need) {
        Split(b, need);
        return true;
    }
    // Too few: what was absorbed becomes one free block again.
    Split(b, had);
    return false;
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
