// The test program's own command line, as its main received it.
#ifndef DOSKIT_TESTS_ARGUMENTS_H
#define DOSKIT_TESTS_ARGUMENTS_H

namespace doskit_test {

int ArgumentCount();
char **ArgumentVector();  // ArgumentCount() entries, then a null

// True where the runner starts each test program with the command line of
// its <stem>.args file (the DOSBox batch file); the host runner gives none.
bool StartedWithArgsFile();

} // namespace doskit_test

#endif
