// The C text and memory routines of the real-mode runtime. Built with
// -fno-tree-loop-distribute-patterns so that these loops never become calls
// to themselves.
#include "crt.h"

extern "C" {

size_t strlen(const char *s)
{
    size_t n = 0;
    while (s[n] != 0)
        ++n;
    return n;
}

char *strcpy(char *dst, const char *src)
{
    char *out = dst;
    // The terminating zero is copied before the test ends the loop, so dst needs strlen(src) + 1
    // bytes.
    while ((*out++ = *src++) != 0) {
    }
    return dst;
}

int strcmp(const char *a, const char *b)
{
    // The largest size_t as the limit leaves the terminating zero to end the comparison.
    return strncmp(a, b, static_cast<size_t>(-1));
}

// Bytes compare as unsigned, so 0x80 sorts after 'z' even where char is signed. An n of 0 gives 0.
int strncmp(const char *a, const char *b, size_t n)
{
    for (; n != 0; --n, ++a, ++b) {
        unsigned char ca = static_cast<unsigned char>(*a);
        unsigned char cb = static_cast<unsigned char>(*b);
        // Past the first test the bytes are equal, so a zero in ca means both texts end here.
        if (ca != cb || ca == 0)
            return ca - cb;
    }
    return 0;
}

static unsigned char FoldLower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

// Folding to lower case also sets the order: '_' (95) sorts before 'a' (97) and so before every
// letter.
int strcasecmp(const char *a, const char *b)
{
    for (;; ++a, ++b) {
        unsigned char ca = FoldLower(static_cast<unsigned char>(*a));
        unsigned char cb = FoldLower(static_cast<unsigned char>(*b));
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

char *strchr(const char *s, int c)
{
    const char wanted = static_cast<char>(c);
    for (;; ++s) {
        // Tested before the end of the text, so that a c of 0 finds the terminator.
        if (*s == wanted)
            return const_cast<char *>(s);
        if (*s == 0)
            return nullptr;
    }
}

void *memcpy(void *dst, const void *src, size_t n)
{
    unsigned char *d = static_cast<unsigned char *>(dst);
    const unsigned char *s = static_cast<const unsigned char *>(src);
    while (n-- != 0)
        *d++ = *s++;
    return dst;
}

void *memmove(void *dst, const void *src, size_t n)
{
    unsigned char *d = static_cast<unsigned char *>(dst);
    const unsigned char *s = static_cast<const unsigned char *>(src);
    // A destination below the source is copied upwards, one above it downwards, so overlapping
    // bytes are read before they are overwritten. With d = s + 1 and n = 3 the order is 2, 1, 0;
    // upwards, s[0] would fill all three.
    if (d < s) {
        while (n-- != 0)
            *d++ = *s++;
    } else {
        while (n != 0) {
            --n;
            d[n] = s[n];
        }
    }
    return dst;
}

void *memset(void *dst, int c, size_t n)
{
    unsigned char *d = static_cast<unsigned char *>(dst);
    while (n-- != 0)
        *d++ = static_cast<unsigned char>(c);
    return dst;
}

int memcmp(const void *a, const void *b, size_t n)
{
    const unsigned char *pa = static_cast<const unsigned char *>(a);
    const unsigned char *pb = static_cast<const unsigned char *>(b);
    for (; n != 0; --n, ++pa, ++pb) {
        if (*pa != *pb)
            return *pa - *pb;
    }
    return 0;
}

} // extern "C"
