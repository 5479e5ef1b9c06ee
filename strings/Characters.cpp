// The character classes (blanks, digits, letters; bytes from 0x80 count as
// letters) and the blank and identifier tests of texts.
#include "DosString.h"

bool STRING::IsLetter(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 0x80;
}

bool STRING::IsDigit(char c) { return c >= '0' && c <= '9'; }

bool STRING::IsBlankChar(char c) { return c == ' ' || c == '\t'; }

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
