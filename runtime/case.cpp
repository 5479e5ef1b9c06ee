// Comparing texts with ASCII letters folded to lower case.
#include <ctype.h>
#include <strings.h>

extern "C" {

int strncasecmp(const char *a, const char *b, size_t count)
{
    for (; count != 0; --count, ++a, ++b) {
        int ca = tolower(static_cast<unsigned char>(*a));
        int cb = tolower(static_cast<unsigned char>(*b));
        if (ca != cb || ca == 0)
            return ca - cb;
    }
    return 0;
}

int strcasecmp(const char *a, const char *b) { return strncasecmp(a, b, static_cast<size_t>(-1)); }

} // extern "C"
