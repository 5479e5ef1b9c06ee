// ArgScanner and ArgItem: the switch scanner over main's arguments. Each
// argument from the second on becomes one item: a file argument, a switch
// (-x or /x), or a switch with a value (-x:value) read as a hexadecimal
// number or else as one word. The scanner prints nothing and refuses
// nothing: which switches exist and what their values mean is the
// utility's to decide, with Argument and Rest for its messages.
//
// One argument is one item. A group such as "-abc" is the switch a, and
// Rest gives "bc": a utility that takes grouped switches reads the further
// letters from Rest, one that does not reports "Invalid switch - -abc" from
// Argument. A value is read after the colon only: "-abc:5" is the switch a
// with Rest "bc:5", and "-x:12g" is the value 12h with Rest "g".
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
    // letter and value then keep what the last argument left). A null item
    // address is allowed: the argument is still scanned.
    bool Next(ArgItem **item);

    // The whole argument the last Next scanned, as main gave it (not cut to
    // the item's 79 characters): "/SX" for the switch s. "" before the first
    // Next and after a Next that found nothing left. It points into the
    // argument vector and lives as long as that.
    const char *Argument() const { return argument; }

    // What is left of Argument after the part the item took, "" when the
    // item took all of it:
    //   file argument     the characters past the 79 kept in the text
    //   "-x", "/x"        what follows the letter: "X" of "/SX", "bc" of "-abc"
    //   "-x:number"       what follows the number's digits: "g" of "-x:12g"
    //   "-x:word"         what follows the word: " two" of "-o:name two", or
    //                     the characters past the 79 kept
    //   "-x:" (bad value) ""
    // A utility that allows no more than the item took checks that it is "".
    const char *Rest() const { return rest; }

private:
    char **argumentVector;
    INTEGER argumentCount;
    INTEGER nextIndex;
    ArgItem item;
    // Past the scanner's own fields: the argument being scanned and its rest.
    const char *argument;
    const char *rest;

    void ScanSwitch();
    void ScanValue(const char *value);
    friend struct ArgLayout;
};

#endif
