// How a program ends: its exit code, and what it wrote by then, for each way
// a utility may end. The child program (crt/programs/crtchild.cpp) runs as a
// process of its own, its output and error going to one file.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include "platform/Extensions.h"
#include "support/ChildProgram.h"
#include "support/Target.h"

// In real mode this program carries the child's whole image: a smaller stack
// than the default leaves room for it, and the tests need little.
DOSKIT_STACK_SIZE(6144);

namespace {

using doskit_test::ChildRun;

const char *const kNoEnvironment[] = {nullptr};

// Each test runs the child with its standard handles on files it inherits.
class ExitCode : public testing::Test {
protected:
    void SetUp() override { SKIP_WHERE_DOS_DEPARTS(InheritedFilesTrap); }
};

// The text with each "\n" as the child's line end, valid until the next
// call (one buffer: a real-mode test carries the child's image as well).
const char *Lines(const char *text)
{
    static char converted[4096];
    char *out = converted;
    size_t at = 0;
    for (; *text != 0 && at + 3 < sizeof converted; ++text) {
        if (*text == '\n') {
            strcpy(out + at, doskit_test::LineEnd());
            at += strlen(doskit_test::LineEnd());
        } else {
            out[at++] = *text;
        }
    }
    out[at] = 0;
    return out;
}

ChildRun run;

struct Ending {
    const char *arguments;
    const char *input;
    int code;
    const char *output;
};

void Check(const Ending &e)
{
    SCOPED_TRACE(e.arguments);
    ASSERT_TRUE(doskit_test::RunChild(e.arguments, Lines(e.input), kNoEnvironment, &run));
    EXPECT_EQ(e.code, run.code);
    EXPECT_STREQ(Lines(e.output), run.output);
}

} // namespace

TEST_F(ExitCode, EndsAsTheProgramChose)
{
    const Ending endings[] = {
        // Falling off main is exit(0); the line left open still comes out.
        {"fall", "", 0, "fell off"},
        {"return 7", "", 7, "returning\n"},
        {"return 0", "", 0, "returning\n"},
        {"exit 200", "", 200, "exiting"},
        {"exit 300", "", 44, "exiting"},  // DOS keeps the low byte
        {"quick 4", "", 4, ""},           // _Exit: buffered output is lost
        // Handlers and static destructors, last registered first; then the
        // destructor functions.
        {"atexit 5", "", 5,
         "main\nsecond registered\nlocal static destroyed\nfirst registered\nglobal destroyed\n"
         "destructor function\n"},
        {"recurse 3", "", 0, "depth 3\nback 1\n"},
    };
    for (const Ending &e : endings)
        Check(e);
}

TEST_F(ExitCode, PerrorWritesTheTextOfErrno)
{
    Check({"perror", "", 0,
           "reading: Numerical result out of range\nNumerical result out of range\nInvalid argument\n"
           "odd: Unknown error 9999\n"});
}

TEST_F(ExitCode, ReadsStandardInput)
{
    const Ending endings[] = {
        {"echo", "one\na longer line\nlast", 0, "[one\n][a longe][r line\n][last]end\n"},
        {"echo", "", 0, "end\n"},
        {"pieces", "abc\ndefgh", 0, "a|5:ubc\nd|2|-1\n"},
    };
    for (const Ending &e : endings)
        Check(e);
}

TEST_F(ExitCode, ManyLinesComeOutWhole)
{
    static char expected[4096];
    size_t at = 0;
    for (int i = 0; i < 300; ++i)
        at += static_cast<size_t>(snprintf(expected + at, sizeof expected - at, "line %d\n", i));
    Check({"lines 300", "", 0, expected});
}

TEST_F(ExitCode, ReadsTheEnvironmentItIsGiven)
{
    static char longer[260] = "LONG=";
    memset(longer + 5, 'v', 250);
    const char *const environment[] = {"DOSKIT=on", "EMPTY=", "LOWER=x", longer, nullptr};
    ASSERT_TRUE(doskit_test::RunChild("env DOSKIT EMPTY DOS lower LOWER MISSING LONG", "", environment, &run));
    EXPECT_EQ(0, run.code);
    static char expected[400];
    snprintf(expected, sizeof expected, "DOSKIT=on\nEMPTY=\nDOS unset\nlower unset\nLOWER=x\nMISSING unset\n%s\n",
             longer);
    EXPECT_STREQ(Lines(expected), run.output);
}

// Where doskit's runtime does what a DOS C runtime does and the host's C
// library does otherwise: stdout is flushed before stderr is written and
// before input is read, Ctrl-Z ends text input, abort and assert write
// their messages, and the stack has a guard.
TEST_F(ExitCode, DoskitRuntimeEndings)
{
    if (!doskit_test::ChildHasDoskitRuntime())
        return;  // SKIP-PENDING: the host's C library buffers, ends and guards its own way
    const Ending endings[] = {
        {"streams", "", 0, "12345\n6"},
        {"prompt", "x", 0, "name? "},
        {"echo", "ab\x1A" "cd\nef\n", 0, "[ab]end\n"},
        {"abort", "", 3, "before Abnormal program termination\n"},
        // Frames of 600 bytes: 10 of them overflow a 4 KB stack (8 KB would
        // hold them). The guard is found written at exit; an allocation
        // finds the stack pointer below the stack.
        {"recurse 10", "", 3, "Stack overflow\n"},
        {"allocate 10", "", 3, "Stack overflow\n"},
        // With the whole heap taken, the stack's room is still there to use.
        {"full 3", "", 0, "intact\n"},
        {"full 10", "", 3, "Stack overflow\n"},
    };
    for (const Ending &e : endings)
        Check(e);

    ASSERT_TRUE(doskit_test::RunChild("assert", "", kNoEnvironment, &run));
    EXPECT_EQ(3, run.code);
    EXPECT_EQ(run.output, strstr(run.output, "Assertion failed: argc == 99, file "));
    EXPECT_NE(nullptr, strstr(run.output, "crtchild.cpp, line "));
    EXPECT_NE(nullptr, strstr(run.output, Lines("\nAbnormal program termination\n")));
}
