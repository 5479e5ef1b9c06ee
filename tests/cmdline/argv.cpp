// The scanner over the program's own command line: under DOSBox the runner
// types argv.args after the program's name, and the start-up must hand main
// what the user typed, word by word.
#include "TypedLine.h"

namespace {

// The items of argv.args.
const TypedItem kTyped[] = {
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
    ExpectTypedLine("ARGV.COM", kTyped, sizeof kTyped / sizeof kTyped[0]);
}
