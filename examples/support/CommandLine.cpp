/*
 * Sorts a command line into switches and file arguments. Read steps an ArgScanner through the
 * arguments and passes each one that is not a file to TakeSwitches, which keeps the letters as
 * bits for Has to test. The first argument refused is reported and ends the reading.
 */
#include "CommandLine.h"

#include <doskit.h>

#include <ctype.h>
#include <string.h>

#include "Messages.h"

bool CommandLine::Has(char letter) const
{
    return letter >= 'A' && letter <= 'Z' && (seen & (static_cast<uint32_t>(1) << (letter - 'A'))) != 0;
}

// "/A/S" => A and S. Each switch is one letter up to the next '/': "/SX"
// and "/S:5" are refused whole, as typed.
bool CommandLine::TakeSwitches(const char *argument, const char *switches)
{
    const char *at = argument;
    while (*at != 0) {
        const char *end = at + 1;
        while (*end != 0 && *end != '/')
            ++end;
        char letter = static_cast<char>(toupper(static_cast<unsigned char>(at[1])));
        // A lone "/" has length 1 and "/SX" has 3, so both are refused.
        bool one = end - at == 2;
        // Tested before the utility's own letters, so switches need not list '?'.
        if (one && letter == '?')
            help = true;
        else if (one && letter != 0 && strchr(switches, letter) != nullptr)
            seen |= static_cast<uint32_t>(1) << (letter - 'A');
        else {
            char shown[80];
            size_t length = static_cast<size_t>(end - at);
            if (length >= sizeof shown)
                length = sizeof shown - 1;
            memcpy(shown, at, length);
            shown[length] = 0;
            ReportInvalidSwitch(shown);
            return false;
        }
        at = end;
    }
    return true;
}

bool CommandLine::Read(int argc, char **argv, const char *switches, int most)
{
    ArgScanner scanner(argc, argv);
    ArgItem *item = nullptr;
    while (scanner.Next(&item)) {
        const char *argument = scanner.Argument();
        if (item->Kind() != ArgItem::FileArgument) {
            if (!TakeSwitches(argument, switches))
                return false;
            continue;
        }
        // The second test keeps file[] within bounds whatever most is.
        if (files == most || files == kMostFiles) {
            ReportTooMany(argument);
            return false;
        }
        file[files++] = argument;
    }
    return true;
}
