// Lengths, copies and comparisons of texts.
#include <string.h>

extern "C" {

size_t strlen(const char *text)
{
    size_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

size_t strnlen(const char *text, size_t limit)
{
    size_t n = 0;
    while (n < limit && text[n] != 0)
        ++n;
    return n;
}

char *stpcpy(char *to, const char *from)
{
    while ((*to = *from++) != 0)
        ++to;
    return to;
}

char *strcpy(char *to, const char *from)
{
    stpcpy(to, from);
    return to;
}

// Copies at most count characters and pads with zeros to count: the copy
// has no terminator when the text is count characters or longer.
char *strncpy(char *to, const char *from, size_t count)
{
    size_t n = 0;
    for (; n < count && from[n] != 0; ++n)
        to[n] = from[n];
    for (; n < count; ++n)
        to[n] = 0;
    return to;
}

char *strcat(char *to, const char *from)
{
    stpcpy(to + strlen(to), from);
    return to;
}

// Appends at most count characters, and always a terminator.
char *strncat(char *to, const char *from, size_t count)
{
    char *end = to + strlen(to);
    size_t n = 0;
    for (; n < count && from[n] != 0; ++n)
        end[n] = from[n];
    end[n] = 0;
    return to;
}

int strncmp(const char *a, const char *b, size_t count)
{
    for (; count != 0; --count, ++a, ++b) {
        unsigned char ca = static_cast<unsigned char>(*a);
        unsigned char cb = static_cast<unsigned char>(*b);
        if (ca != cb || ca == 0)
            return ca - cb;
    }
    return 0;
}

int strcmp(const char *a, const char *b) { return strncmp(a, b, static_cast<size_t>(-1)); }

// The "C" locale orders texts by their bytes.
int strcoll(const char *a, const char *b) { return strcmp(a, b); }

size_t strxfrm(char *to, const char *from, size_t size)
{
    size_t length = strlen(from);
    if (length < size)
        memcpy(to, from, length + 1);
    return length;
}

} // extern "C"
