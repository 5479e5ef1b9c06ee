// Runs the test utility crtchild as a program of its own and gives what it
// wrote and its exit code.
#ifndef DOSKIT_TESTS_CHILD_PROGRAM_H
#define DOSKIT_TESTS_CHILD_PROGRAM_H

#include <stddef.h>

namespace doskit_test {

struct ChildRun {
    int code;  // the exit code, or -1 when the child did not run or end by itself
    size_t length;
    char output[4096];  // its standard output and error, which went to one file
};

// Runs crtchild with the arguments (a command line's text after the name),
// standard input from a file holding input, and only the variables of
// environment ("NAME=value" texts, null-ended). False when it could not start.
bool RunChild(const char *arguments, const char *input, const char *const *environment, ChildRun *run);

// How the child's text ends a line: "\r\n" under DOS, "\n" on the host.
const char *LineEnd();

// True where the child runs on doskit's own runtime, not the host's C library.
bool ChildHasDoskitRuntime();

} // namespace doskit_test

#endif
