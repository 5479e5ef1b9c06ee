// Finding characters and texts in a text.
#define _DOSKIT_RUNTIME_SOURCE
#include <string.h>

namespace {

// Whether c is one of the characters of set (never the terminator).
bool InSet(char c, const char *set)
{
    for (; *set != 0; ++set) {
        if (*set == c)
            return true;
    }
    return false;
}

} // namespace

extern "C" {

// The terminator counts as part of the text: strchr(s, 0) finds it.
char *strchr(const char *text, int c)
{
    const char wanted = static_cast<char>(c);
    for (;; ++text) {
        if (*text == wanted)
            return const_cast<char *>(text);
        if (*text == 0)
            return nullptr;
    }
}

char *strrchr(const char *text, int c)
{
    const char wanted = static_cast<char>(c);
    const char *found = nullptr;
    for (;; ++text) {
        if (*text == wanted)
            found = text;
        if (*text == 0)
            return const_cast<char *>(found);
    }
}

size_t strspn(const char *text, const char *accept)
{
    size_t n = 0;
    while (text[n] != 0 && InSet(text[n], accept))
        ++n;
    return n;
}

size_t strcspn(const char *text, const char *reject)
{
    size_t n = 0;
    while (text[n] != 0 && !InSet(text[n], reject))
        ++n;
    return n;
}

char *strpbrk(const char *text, const char *accept)
{
    text += strcspn(text, accept);
    return *text != 0 ? const_cast<char *>(text) : nullptr;
}

char *strstr(const char *text, const char *wanted)
{
    size_t length = strlen(wanted);
    for (; *text != 0; ++text) {
        if (strncmp(text, wanted, length) == 0)
            return const_cast<char *>(text);
    }
    return length == 0 ? const_cast<char *>(text) : nullptr;
}

// Splits text at runs of separators, one token per call: a null text goes
// on where the last call stopped.
char *strtok(char *text, const char *separators)
{
    static char *rest;
    if (text == nullptr)
        text = rest;
    if (text == nullptr)
        return nullptr;
    text += strspn(text, separators);
    if (*text == 0) {
        rest = nullptr;
        return nullptr;
    }
    char *end = text + strcspn(text, separators);
    if (*end != 0)
        *end++ = 0;
    else
        end = nullptr;
    rest = end;
    return text;
}

} // extern "C"
