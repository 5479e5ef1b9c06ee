// The real-mode heap: one free list over the space between BSS and the stack.
#ifndef DOSKIT_RUNTIME_HEAP_H
#define DOSKIT_RUNTIME_HEAP_H

#include <stddef.h>

namespace rt {

void HeapInit(void *start, void *end);
void *HeapAllocate(size_t size);  // null when no block is large enough
void HeapFree(void *block);       // null is ignored
size_t HeapFreeBytes();

// For tests: the next `count` allocations succeed, every one after fails,
// until StopFailingAllocations. A negative count never fails.
void FailAllocationsAfter(int count);
// For tests: the allocation after the next `count` fails, and the ones after
// it succeed again. A negative count never fails.
void FailOneAllocationAfter(int count);

} // namespace rt

#endif
