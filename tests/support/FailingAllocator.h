// Tests make allocations fail on demand: after FailAllocationsAfter(n) the next
// n allocations succeed and every later one yields null, until
// StopFailingAllocations. FailingAllocations is the same as a scope.
#ifndef DOSKIT_TESTS_FAILING_ALLOCATOR_H
#define DOSKIT_TESTS_FAILING_ALLOCATOR_H

namespace doskit_test {

void FailAllocationsAfter(int count);
void StopFailingAllocations();

class FailingAllocations {
public:
    explicit FailingAllocations(int succeedFirst = 0) { FailAllocationsAfter(succeedFirst); }
    ~FailingAllocations() { StopFailingAllocations(); }
    FailingAllocations(const FailingAllocations &) = delete;
    FailingAllocations &operator=(const FailingAllocations &) = delete;
};

} // namespace doskit_test

#endif
