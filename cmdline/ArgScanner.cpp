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
    // The width of the word conversion below.
    static_assert(ArgItem::kTextSize == 80, "\"%79s\" fills the text");
};

namespace {

const INTEGER kFirstArgument = 1;

// The low 16 bits of the number "%x" read from text[0..end) as scanned.
// Within 32 bits every C library gives the number modulo 2^32; past that
// some keep the low bits and others saturate, so a run of more than eight
// significant digits is wrapped here from its last four digits and its sign.
uint16_t LowSixteenBits(const char *text, int end, unsigned int scanned)
{
    int first = end;
    while (first > 0 && doskit::ascii::HexValue(text[first - 1]) >= 0)
        --first;
    while (first < end && text[first] == '0')
        ++first;
    if (end - first <= 8)
        return static_cast<uint16_t>(scanned);
    unsigned low = 0;
    for (int i = end - 4; i < end; ++i)
        low = (low << 4) | static_cast<unsigned>(doskit::ascii::HexValue(text[i]));
    const char *sign = text;
    while (doskit::ascii::IsSpace(*sign))
        ++sign;
    return static_cast<uint16_t>(*sign == '-' ? 0u - low : low);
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
    unsigned int number;
    int end;
    if (sscanf(value, "%x%n", &number, &end) == 1) {
        item.value = LowSixteenBits(value, end, number);
        rest = value + end;
        return;
    }
    // A longer word keeps its first 79 characters.
    if (sscanf(value, "%79s%n", item.text, &end) == 1) {
        rest = value + end;
        return;
    }
    item.text[0] = 0;
    item.kind = BadSwitchValue;
    rest = value + strlen(value);
}
