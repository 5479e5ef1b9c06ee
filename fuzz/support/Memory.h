// Allocation failure on demand: while a NoMemory lives, every allocation the
// library makes (operator new with std::nothrow) yields null.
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

} // namespace doskit_fuzz

#endif
