// Searching a STRING: for a piece or a character, and against a wildcard pattern.
#include "DosString.h"

#include "platform/crt.h"

// A negative start counts as 0. Candidates are found by their first
// character with strchr; the text holds no zero byte before its end.
INTEGER STRING::Find(const STRING &sub, INTEGER from) const
{
    int count = sub.text == nullptr ? 0 : sub.length;
    int start = from < 0 ? 0 : from;
    if (count == 0 || start + count > length)
        return -1;
    const char *last = text + (length - count);
    for (const char *p = text + start; p <= last; ++p) {
        p = strchr(p, sub.text[0]);
        if (p == nullptr || p > last)
            return -1;
        if (memcmp(p + 1, sub.text + 1, static_cast<size_t>(count - 1)) == 0)
            return static_cast<INTEGER>(p - text);
    }
    return -1;
}

INTEGER STRING::Find(char c, INTEGER from) const
{
    if (c == 0 || text == nullptr || from >= length)
        return -1;
    const char *found = strchr(text + (from < 0 ? 0 : from), c);
    return found == nullptr ? INTEGER(-1) : static_cast<INTEGER>(found - text);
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
