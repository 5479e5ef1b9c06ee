// Copies of texts in memory from malloc.
#include <stdlib.h>
#include <string.h>

extern "C" {

char *strndup(const char *text, size_t limit)
{
    size_t length = strnlen(text, limit);
    char *copy = static_cast<char *>(malloc(length + 1));
    if (copy != nullptr) {
        memcpy(copy, text, length);
        copy[length] = 0;
    }
    return copy;
}

char *strdup(const char *text) { return strndup(text, static_cast<size_t>(-1)); }

} // extern "C"
