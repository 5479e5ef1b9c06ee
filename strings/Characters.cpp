// The character classes: blanks, digits and letters (bytes from 0x80 count as letters).
#include "DosString.h"

bool STRING::IsLetter(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 0x80;
}

bool STRING::IsDigit(char c) { return c >= '0' && c <= '9'; }

bool STRING::IsBlankChar(char c) { return c == ' ' || c == '\t'; }
