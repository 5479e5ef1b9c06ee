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

// Reads a number as "%x" reads one: white space, an optional sign, a 0 that
// may be followed by x or X, then hexadecimal digits. => the count of
// characters read, 0 when no digit was (nothing converted). value gets the
// number within 16 bits, negated there after a minus sign, as the low bits
// of what the C library would give.
int ReadHexadecimal(const char *text, uint16_t &value)
{
    const char *at = text;
    while (doskit::ascii::IsSpace(*at))
        ++at;
    bool negative = *at == '-';
    if (*at == '-' || *at == '+')
        ++at;
    bool digits = false;
    if (*at == '0') {
        digits = true;
        ++at;
        if (*at == 'x' || *at == 'X')
            ++at;  // "0x" with no digit after it is the number 0, the x read
    }
    unsigned number = 0;
    for (int digit; (digit = doskit::ascii::HexValue(*at)) >= 0; ++at) {
        number = ((number << 4) | static_cast<unsigned>(digit)) & 0xFFFFu;
        digits = true;
    }
    if (!digits)
        return 0;
    value = static_cast<uint16_t>(negative ? 0u - number : number);
    return static_cast<int>(at - text);
}

// Reads a word as "%79s" reads one into text: white space skipped, then at
// most 79 characters up to the next white space. => the count of characters
// read, 0 when only white space is left.
int ReadWord(const char *from, char *text)
{
    const char *at = from;
    while (doskit::ascii::IsSpace(*at))
        ++at;
    if (*at == 0)
        return 0;
    int length = 0;
    while (at[length] != 0 && !doskit::ascii::IsSpace(at[length]) && length < ArgItem::kTextSize - 1) {
        text[length] = at[length];
        ++length;
    }
    text[length] = 0;
    return static_cast<int>(at - from) + length;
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
    uint16_t number = 0;
    int end = ReadHexadecimal(value, number);
    item.value = number;
    if (end == 0)
        end = ReadWord(value, item.text);
    if (end == 0) {
        item.kind = BadSwitchValue;
        end = static_cast<int>(strlen(value));
    }
    rest = value + end;
}
