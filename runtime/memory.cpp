// The memory routines. GCC calls memcpy, memmove and memset for plain copies
// too; the runtime is built with -fno-tree-loop-distribute-patterns so that
// these loops never become calls to themselves. DS = ES in a .COM and the
// direction flag is clear, as string instructions want them.
#define _DOSKIT_RUNTIME_SOURCE
#include <string.h>

extern "C" {

void *memcpy(void *to, const void *from, size_t count)
{
    void *d = to;
    asm volatile("rep movsb" : "+D"(d), "+S"(from), "+c"(count) : : "memory");
    return to;
}

void *memmove(void *to, const void *from, size_t count)
{
    if (to <= from || static_cast<const char *>(from) + count <= to)
        return memcpy(to, from, count);
    // Overlapping with the source first: copied from the last byte down.
    void *d = static_cast<char *>(to) + count - 1;
    const void *s = static_cast<const char *>(from) + count - 1;
    asm volatile("std\n\trep movsb\n\tcld" : "+D"(d), "+S"(s), "+c"(count) : : "memory", "cc");
    return to;
}

void *memset(void *block, int c, size_t count)
{
    void *d = block;
    asm volatile("rep stosb" : "+D"(d), "+c"(count) : "a"(c) : "memory");
    return block;
}

int memcmp(const void *a, const void *b, size_t count)
{
    const unsigned char *pa = static_cast<const unsigned char *>(a);
    const unsigned char *pb = static_cast<const unsigned char *>(b);
    for (; count != 0; --count, ++pa, ++pb) {
        if (*pa != *pb)
            return *pa - *pb;
    }
    return 0;
}

void *memchr(const void *block, int c, size_t count)
{
    const unsigned char *p = static_cast<const unsigned char *>(block);
    for (; count != 0; --count, ++p) {
        if (*p == static_cast<unsigned char>(c))
            return const_cast<unsigned char *>(p);
    }
    return nullptr;
}

} // extern "C"
