// ArgScanner and ArgItem: the switch scanner over main's arguments. Each
// argument from the second on becomes one item: a file argument, a switch
// (-x or /x), or a switch with a value (-x:value) read as a hexadecimal
// number or else as one word.
#ifndef DOSKIT_CMDLINE_ARGSCANNER_H
#define DOSKIT_CMDLINE_ARGSCANNER_H

#include <stdint.h>

#include "strings/DosString.h"

// The kind of a scanned argument.
enum ArgKind : INTEGER {
    FileArgument = 0,    // "C:\DATA": any argument not starting with - or /
    Switch = 1,          // "-x", "/X", "-abc" (letter a), "-" (letter '\0')
    SwitchValue = 2,     // "-x:10" => 16, "-o:name" => 0 and "name"
    BadSwitchValue = 3,  // "-x:" or "-x:" and only white space
};

// One scanned argument. The scanner owns it and overwrites it on every Next.
class __attribute__((packed)) ArgItem {
public:
    static constexpr INTEGER FileArgument = ::FileArgument;
    static constexpr INTEGER Switch = ::Switch;
    static constexpr INTEGER SwitchValue = ::SwitchValue;
    static constexpr INTEGER BadSwitchValue = ::BadSwitchValue;
    static constexpr INTEGER kTextSize = 80;  // 79 characters and the terminator

    INTEGER Kind() const { return kind; }
    char Letter() const { return letter; }     // kinds 1 to 3: lower-cased
    uint16_t Value() const { return value; }   // kinds 2 and 3: the number, 0 for a word
    const char *Text() const { return text; }  // a file argument or a word value, else ""

private:
    INTEGER kind = ::FileArgument;
    char letter = 0;
    uint16_t value = 0;
    char text[kTextSize] = {};

    friend class ArgScanner;
    friend struct ArgLayout;
};

class __attribute__((packed)) ArgScanner {
public:
    // Scans vector[1] to vector[count - 1]; the vector is neither copied nor owned.
    ArgScanner(INTEGER count, char **vector);
    ArgScanner(int count, char **vector);  // main's argc, held to the INTEGER range

    // Points *item at the scanner's record, empties its text and scans the
    // next argument into it => true, or false when none is left (kind,
    // letter and value then keep what the last argument left).
    bool Next(ArgItem **item);

private:
    char **argumentVector;
    INTEGER argumentCount;
    INTEGER nextIndex;
    ArgItem item;

    void ScanSwitch(const char *argument);
    void ScanValue(const char *value);
    friend struct ArgLayout;
};

#endif
