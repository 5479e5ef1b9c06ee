// The scanner over the program's own command line: under DOSBox the runner
// types argv.args after the program's name, and the start-up must hand main
// what the user typed, word by word.
#include <gtest/gtest.h>

#include "cmdline/ArgScanner.h"
#include "runtime/crt.h"
#include "support/Arguments.h"

namespace {

struct Expected {
    INTEGER kind;
    char letter;
    uint16_t value;
    const char *text;
};

// The items of argv.args.
const Expected kTyped[] = {
    {SwitchValue, 'x', 255, ""},
    {Switch, 'i', 0, ""},
    {FileArgument, 0, 0, "file.txt"},
    {FileArgument, 0, 0, "C:\\My Dir\\a b.txt"},  // quoted: blanks kept, quotes gone
    {SwitchValue, 'o', 0, "Name"},                 // case kept
    {BadSwitchValue, 'x', 0, ""},
    {Switch, 'a', 0, ""},
    {FileArgument, 0, 0, ""},  // "" is an empty argument
    {SwitchValue, 'v', 65535, ""},
    {SwitchValue, 'q', 18, ""},
    {FileArgument, 0, 0, "xy zw"},
};

} // namespace

TEST(CommandLine, ProgramNameComesFirst)
{
    char **argv = doskit_test::ArgumentVector();
    ASSERT_GE(doskit_test::ArgumentCount(), 1);
    ASSERT_NE(nullptr, argv[0]);
    EXPECT_NE(0u, strlen(argv[0]));
    EXPECT_EQ(nullptr, argv[doskit_test::ArgumentCount()]);
}

TEST(CommandLine, ScannerSeesWhatWasTyped)
{
    if (!doskit_test::StartedWithArgsFile())
        return;  // the host runs its tests with no command line
    int argc = doskit_test::ArgumentCount();
    char **argv = doskit_test::ArgumentVector();
    // The path DOS started the program from, e.g. T:\ARGV.COM.
    size_t length = strlen(argv[0]);
    ASSERT_GE(length, 9u);
    EXPECT_STRCASEEQ("\\ARGV.COM", argv[0] + length - 9);
    EXPECT_EQ(':', argv[0][1]);

    const int typed = static_cast<int>(sizeof kTyped / sizeof kTyped[0]);
    ASSERT_EQ(typed + 1, argc);
    ArgScanner scanner(argc, argv);
    ArgItem *item = nullptr;
    for (int i = 0; i < typed; ++i) {
        const Expected &e = kTyped[i];
        SCOPED_TRACE(argv[i + 1]);
        ASSERT_TRUE(scanner.Next(&item));
        EXPECT_EQ(e.kind, item->Kind());
        if (e.kind != FileArgument) {
            EXPECT_EQ(e.letter, item->Letter());
        }
        if (e.kind == SwitchValue || e.kind == BadSwitchValue) {
            EXPECT_EQ(e.value, item->Value());
        }
        EXPECT_STREQ(e.text, item->Text());
    }
    EXPECT_FALSE(scanner.Next(&item));
}
