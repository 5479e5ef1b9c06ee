/*
 * Passes the failure count to the runtime heap, with -1 to stop failing.
 */
#include "support/FailingAllocator.h"

#include "runtime/heap.h"

namespace doskit_test {

void FailAllocationsAfter(int count) { rt::FailAllocationsAfter(count); }
void StopFailingAllocations() { rt::FailAllocationsAfter(-1); }

} // namespace doskit_test
