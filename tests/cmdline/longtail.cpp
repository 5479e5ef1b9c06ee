// The longest command line DOS passes: 126 characters after the program's
// name, with a word value too long for the item's text.
#include "TypedLine.h"

namespace {

const char kSeventyNineW[] =
    "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww";
static_assert(sizeof kSeventyNineW == 80, "79 characters");

// The items of longtail.args: -o: and 100 w, a quoted pair, 14 f.
const TypedItem kTyped[] = {
    {SwitchValue, 'o', 0, kSeventyNineW},
    {FileArgument, 0, 0, "q  r"},
    {FileArgument, 0, 0, "ffffffffffffff"},
};

} // namespace

TEST(CommandLine, FullTailIsScannedWhole)
{
    if (!doskit_test::StartedWithArgsFile())
        return;  // the host runs its tests with no command line
    ExpectTypedLine("LONGTAIL.COM", kTyped, sizeof kTyped / sizeof kTyped[0]);
    EXPECT_EQ(103u, strlen(doskit_test::ArgumentVector()[1]));
}
