// operator new and delete over the runtime heap: they yield null when memory
// runs out, since nothing here throws.
#include <new>

#include "heap.h"

const std::nothrow_t std::nothrow{};

void *operator new(size_t size) { return rt::HeapAllocate(size); }
void *operator new[](size_t size) { return rt::HeapAllocate(size); }
void *operator new(size_t size, const std::nothrow_t &) noexcept { return rt::HeapAllocate(size); }
void *operator new[](size_t size, const std::nothrow_t &) noexcept { return rt::HeapAllocate(size); }
void operator delete(void *block) noexcept { rt::HeapFree(block); }
void operator delete[](void *block) noexcept { rt::HeapFree(block); }
void operator delete(void *block, size_t) noexcept { rt::HeapFree(block); }
void operator delete[](void *block, size_t) noexcept { rt::HeapFree(block); }
void operator delete(void *block, const std::nothrow_t &) noexcept { rt::HeapFree(block); }
void operator delete[](void *block, const std::nothrow_t &) noexcept { rt::HeapFree(block); }
