// Searching a STRING: for a piece or a character, and against a wildcard pattern.
#include "DosString.h"

#include "runtime/crt.h"

// A negative start counts as 0.
INTEGER STRING::Find(const STRING &sub, INTEGER from) const
{
    int count = sub.text == nullptr ? 0 : sub.length;
    if (count == 0)
        return -1;
    for (int p = from < 0 ? 0 : from; p + count <= length; ++p) {
        if (memcmp(text + p, sub.text, static_cast<size_t>(count)) == 0)
            return static_cast<INTEGER>(p);
    }
    return -1;
}

INTEGER STRING::Find(char c, INTEGER from) const
{
    if (c == 0 || from >= length)
        return -1;
    for (int p = from < 0 ? 0 : from; p < length && text[p] != 0; ++p) {
        if (text[p] == c)
            return static_cast<INTEGER>(p);
    }
    return -1;
}

// '*' matches whatever rest of the text there is; '?' exactly one character.
// "ABC" against "A*X" matches, "AB" against "A?C" does not.
bool STRING::Matches(const char *pattern) const
{
    size_t patternLength = pattern == nullptr ? 0 : strlen(pattern);
    size_t textLength = static_cast<size_t>(length);
    size_t n = textLength > patternLength ? textLength : patternLength;
    for (size_t i = 0; i < n; ++i) {
        if (i >= patternLength)
            return false;
        if (pattern[i] == '*')
            return true;
        if (i >= textLength)
            return false;
        if (pattern[i] != '?' && pattern[i] != text[i])
            return false;
    }
    return true;
}
