// The blank and identifier tests of texts.
#include "DosString.h"

// A start past the end of the text, or a null text, leaves nothing to test: true.
bool STRING::IsBlankFrom(const char *t, INTEGER from)
{
    if (t == nullptr)
        return true;
    int i = 0;
    while (i < from && t[i] != 0)
        ++i;
    for (; t[i] != 0; ++i) {
        if (!IsBlankChar(t[i]))
            return false;
    }
    return true;
}

bool STRING::IsBlankText(const char *t) { return IsBlankFrom(t, 0); }

// "_x1" and "a b" are identifiers; "1ab", "a-b", "a\tb" and "" are not.
bool STRING::IsIdentifierText(const char *t)
{
    if (t == nullptr || (t[0] != '_' && !IsLetter(t[0])))
        return false;
    for (const char *p = t + 1; *p != 0; ++p) {
        if (*p != '_' && *p != ' ' && !IsLetter(*p) && !IsDigit(*p))
            return false;
    }
    return true;
}
