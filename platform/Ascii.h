// ASCII character classes and case, the same on every target and in every
// locale: DOS names, drive letters, switches and numbers are ASCII, and a
// byte from 0x80 is never a letter, digit or blank here.
#ifndef DOSKIT_PLATFORM_ASCII_H
#define DOSKIT_PLATFORM_ASCII_H

namespace doskit {
namespace ascii {

constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// C's white space: blank, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// 'a' => 'A'; anything but a lower-case letter stays as it is.
constexpr char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
// 'A' => 'a'; anything but an upper-case letter stays as it is.
constexpr char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// '7' => 7, 'b' and 'B' => 11; -1 for a character that is no hexadecimal digit.
constexpr int HexValue(char c)
{
    return IsDigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
}

// The value of a digit in the bases up to 36 ('z' and 'Z' => 35); 36 for a
// character that is no digit in any of them.
constexpr int DigitValue(char c)
{
    return IsDigit(c) ? c - '0' : IsLower(c) ? c - 'a' + 10 : IsUpper(c) ? c - 'A' + 10 : 36;
}

static_assert(ToUpper('q') == 'Q' && ToUpper('Q') == 'Q' && ToUpper('{') == '{' && ToUpper('`') == '`',
              "ToUpper");
static_assert(ToLower('Q') == 'q' && ToLower('@') == '@' && ToLower('[') == '[', "ToLower");
static_assert(!IsLetter(static_cast<char>(0xE9)) && !IsSpace(static_cast<char>(0xA0)), "bytes from 0x80");
static_assert(HexValue('f') == 15 && HexValue('F') == 15 && HexValue('g') == -1 && HexValue('9') == 9,
              "HexValue");
static_assert(DigitValue('7') == 7 && DigitValue('z') == 35 && DigitValue('Z') == 35 && DigitValue('_') == 36,
              "DigitValue");

} // namespace ascii
} // namespace doskit

#endif
