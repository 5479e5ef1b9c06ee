// The real-mode heap: blocks end to end between the program's data and the
// guard below the stack. Every call checks the stack first (CheckStack).
#ifndef DOSKIT_RUNTIME_HEAP_H
#define DOSKIT_RUNTIME_HEAP_H

#include <stddef.h>

namespace rt {

void HeapInit(void *start, void *end);
void *HeapAllocate(size_t size);  // null when no block is large enough
void HeapFree(void *block);       // null is ignored
// The bytes a block can hold, at least what was asked for it.
size_t HeapBlockSize(const void *block);
// Makes the block hold size bytes where it lies, growing into the free
// blocks after it; false, with the block as it was, when they are too few.
bool HeapResize(void *block, size_t size);
size_t HeapFreeBytes();

// For tests: the next `count` allocations succeed, every one after fails,
// until StopFailingAllocations. A negative count never fails.
void FailAllocationsAfter(int count);
// For tests: the allocation after the next `count` fails, and the ones after
// it succeed again. A negative count never fails.
void FailOneAllocationAfter(int count);

} // namespace rt

#endif
