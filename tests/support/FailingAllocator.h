// Tests make allocations fail on demand: after FailAllocationsAfter(n) the next
// n allocations succeed and every later one yields null, until
// StopFailingAllocations. FailingAllocations is the same as a scope.
// FailOneAllocationAfter(n) makes only the allocation after the next n fail,
// as when memory is short for a moment (a large block that is not there
// while smaller ones are); FailingOneAllocation is it as a scope.
#ifndef DOSKIT_TESTS_FAILING_ALLOCATOR_H
#define DOSKIT_TESTS_FAILING_ALLOCATOR_H

namespace doskit_test {

void FailAllocationsAfter(int count);
void StopFailingAllocations();

void FailOneAllocationAfter(int count);

class FailingAllocations {
public:
    explicit FailingAllocations(int succeedFirst = 0) { FailAllocationsAfter(succeedFirst); }
    ~FailingAllocations() { StopFailingAllocations(); }
    FailingAllocations(const FailingAllocations &) = delete;
    FailingAllocations &operator=(const FailingAllocations &) = delete;
};

class FailingOneAllocation {
public:
    explicit FailingOneAllocation(int succeedFirst) { FailOneAllocationAfter(succeedFirst); }
    ~FailingOneAllocation() { StopFailingAllocations(); }
    FailingOneAllocation(const FailingOneAllocation &) = delete;
    FailingOneAllocation &operator=(const FailingOneAllocation &) = delete;
};

} // namespace doskit_test

#endif
