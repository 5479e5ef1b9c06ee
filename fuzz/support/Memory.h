// Allocation failure on demand: while a NoMemory lives, every allocation the
// library makes (operator new with std::nothrow) yields null; a FailOne makes
// one of them fail.
#ifndef DOSKIT_FUZZ_MEMORY_H
#define DOSKIT_FUZZ_MEMORY_H

namespace doskit_fuzz {

bool AllocationsFail();

class NoMemory {
public:
    explicit NoMemory(bool active = true);
    ~NoMemory();
    NoMemory(const NoMemory &) = delete;
    NoMemory &operator=(const NoMemory &) = delete;

private:
    bool was_;
};

// While a FailOne lives, the allocation after the next `skip` ones yields
// null and the others succeed.
class FailOne {
public:
    explicit FailOne(int skip);
    ~FailOne();
    FailOne(const FailOne &) = delete;
    FailOne &operator=(const FailOne &) = delete;
};

// Whether a FailOne made an allocation fail since it was made.
bool OneFailed();

} // namespace doskit_fuzz

#endif
