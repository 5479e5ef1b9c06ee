#include "ArgScanner.h"

#include "platform/Ascii.h"

#include <stddef.h>

#include "platform/crt.h"

struct ArgLayout {
    static_assert(offsetof(ArgItem, kind) == 0, "ArgItem layout");
    static_assert(offsetof(ArgItem, letter) == 2, "ArgItem layout");
    static_assert(offsetof(ArgItem, value) == 3, "ArgItem layout");
    static_assert(offsetof(ArgItem, text) == 5, "ArgItem layout");
    static_assert(sizeof(ArgItem) == 85, "ArgItem layout");
    static_assert(offsetof(ArgScanner, argumentVector) == 0, "ArgScanner layout");
    static_assert(offsetof(ArgScanner, argumentCount) == sizeof(char **), "ArgScanner layout");
    static_assert(offsetof(ArgScanner, nextIndex) == sizeof(char **) + 2, "ArgScanner layout");
    static_assert(offsetof(ArgScanner, item) == sizeof(char **) + 4, "ArgScanner layout");
    static_assert(offsetof(ArgScanner, argument) == sizeof(char **) + 4 + sizeof(ArgItem), "ArgScanner layout");
};

namespace {

const INTEGER kFirstArgument = 1;

// Reads text as the scanning format "%x%n" does: white space, a sign, "0x"
// or "0X", hexadecimal digits up to the first character that is not one.
// "0x" alone reads as 0, as the C library reads it. *number gets the low 16
// bits, negated for a minus sign, as a 32-bit number cut to 16 bits would
// have them; *end the count of characters read. => false when no number
// stands there. Written out rather than left to sscanf, whose floating-point
// conversions would come into every program that scans its arguments.
bool ReadHexadecimal(const char *text, uint16_t *number, int *end)
{
    const char *at = text;
    while (doskit::ascii::IsSpace(*at))
        ++at;
    bool negative = *at == '-';
    if (*at == '-' || *at == '+')
        ++at;
    bool read = false;
    if (at[0] == '0' && (at[1] == 'x' || at[1] == 'X')) {
        at += 2;
        read = true;
    }
    uint16_t value = 0;
    for (; doskit::ascii::HexValue(*at) >= 0; ++at) {
        value = static_cast<uint16_t>((value << 4) | doskit::ascii::HexValue(*at));
        read = true;
    }
    if (!read)
        return false;
    *number = static_cast<uint16_t>(negative ? 0u - value : value);
    *end = static_cast<int>(at - text);
    return true;
}

// Reads text as "%79s%n" does into word (80 bytes): white space, then up to
// 79 characters that are not. => false when only white space stands there.
bool ReadWord(const char *text, char *word, int *end)
{
    const char *at = text;
    while (doskit::ascii::IsSpace(*at))
        ++at;
    size_t length = 0;
    while (at[length] != 0 && !doskit::ascii::IsSpace(at[length]) && length < ArgItem::kTextSize - 1u) {
        word[length] = at[length];
        ++length;
    }
    if (length == 0)
        return false;
    word[length] = 0;
    *end = static_cast<int>(at + length - text);
    return true;
}

} // namespace

ArgScanner::ArgScanner(INTEGER count, char **vector)
    : argumentVector(vector), argumentCount(count), nextIndex(kFirstArgument), argument(""), rest("")
{
}

ArgScanner::ArgScanner(int count, char **vector)
    : ArgScanner(static_cast<INTEGER>(count > INT16_MAX ? INT16_MAX : count < INT16_MIN ? INT16_MIN : count),
                 vector)
{
}

bool ArgScanner::Next(ArgItem **out)
{
    if (out != nullptr)
        *out = &item;
    item.text[0] = 0;
    argument = "";
    rest = argument;
    if (argumentVector == nullptr || nextIndex >= argumentCount)
        return false;
    if (argumentVector[nextIndex] != nullptr)
        argument = argumentVector[nextIndex];
    if (argument[0] == '-' || argument[0] == '/') {
        ScanSwitch();
    } else {
        // A longer argument keeps its first 79 characters.
        item.kind = FileArgument;
        size_t length = strlen(argument);
        if (length > ArgItem::kTextSize - 1u)
            length = ArgItem::kTextSize - 1u;
        memcpy(item.text, argument, length);
        item.text[length] = 0;
        rest = argument + length;
    }
    ++nextIndex;
    return true;
}

void ArgScanner::ScanSwitch()
{
    item.kind = Switch;
    item.letter = doskit::ascii::ToLower(argument[1]);
    rest = argument[1] == 0 ? argument + 1 : argument + 2;
    if (argument[1] != 0 && argument[2] == ':')
        ScanValue(argument + 3);
}

void ArgScanner::ScanValue(const char *value)
{
    item.kind = SwitchValue;
    item.value = 0;
    int end = 0;
    uint16_t number = 0;
    if (ReadHexadecimal(value, &number, &end)) {
        item.value = number;
        rest = value + end;
        return;
    }
    // A longer word keeps its first 79 characters.
    if (ReadWord(value, item.text, &end)) {
        rest = value + end;
        return;
    }
    item.text[0] = 0;
    item.kind = BadSwitchValue;
    rest = value + strlen(value);
}
