/*
 * Forwards the tests' settings for failing allocations to the runtime heap, and resets both by
 * passing -1 to each.
 */
#include "support/FailingAllocator.h"

#include "runtime/heap.h"

namespace doskit_test {

void FailAllocationsAfter(int count) { rt::FailAllocationsAfter(count); }
void FailOneAllocationAfter(int count) { rt::FailOneAllocationAfter(count); }
void StopFailingAllocations()
{
    rt::FailAllocationsAfter(-1);
    rt::FailOneAllocationAfter(-1);
}

} // namespace doskit_test
