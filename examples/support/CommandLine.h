// CommandLine: a utility's switches and file arguments, read with
// ArgScanner. Switches are letters the utility names, written /X or -X, in
// either case, several in one argument as DOS's commands allow (/A/S);
// /? asks for help.
#ifndef DOSKIT_EXAMPLES_COMMANDLINE_H
#define DOSKIT_EXAMPLES_COMMANDLINE_H

#include <stdint.h>

class CommandLine {
public:
    static const int kMostFiles = 16;

    // switches: the letters the utility takes, upper case ("AS"); most: how
    // many file arguments it takes. => false after "Invalid switch - /X" or
    // "Too many parameters - X" on standard error.
    bool Read(int argc, char **argv, const char *switches, int most);

    bool Help() const { return help; }
    bool Has(char letter) const;   // upper case
    int Files() const { return files; }
    const char *File(int i) const { return file[i]; }

private:
    bool TakeSwitches(const char *argument, const char *switches);

    bool help = false;
    uint32_t seen = 0;  // bit n: letter 'A' + n
    int files = 0;
    const char *file[kMostFiles] = {};
};

#endif
