// Abbreviating paths for display: three leading characters, "...", and the
// last width - 12 characters.
#include <gtest/gtest.h>

#include "paths/PathName.h"
#include "platform/crt.h"
#include "support/FailingAllocator.h"

namespace {

// The width rows below count against this length: 50 characters, so 50 is the smallest width that
// leaves the path whole.
const char kFifty[] = R"(C:\TOOLS\COMPILER\INCLUDE\SYSTEM\HEADERS\V\STDIO.H)";
static_assert(sizeof kFifty == 51, "a 50-character path");

} // namespace

TEST(PathAbbreviate, Widths)
{
    struct Case {
        const char *path;
        INTEGER width;
        const char *expected;
    } cases[] = {
        {kFifty, 50, kFifty},
        {kFifty, 32767, kFifty},
        {kFifty, 49, R"(C:\...ILER\INCLUDE\SYSTEM\HEADERS\V\STDIO.H)"},
        {kFifty, 30, R"(C:\...\HEADERS\V\STDIO.H)"},
        {kFifty, 13, R"(C:\...H)"},
        {kFifty, 12, R"(C:\...)"},
        {kFifty, 10, R"(C:\...)"},
        {kFifty, 0, R"(C:\...)"},
        {kFifty, -32768, R"(C:\...)"},
        {"ABCD", 3, "ABC..."},
        {"", 0, ""},
        // Shorter than three characters, only with a width below 2: the
        // characters there are, then "...".
        {"C:", 1, "C:..."},
        {"C", 0, "C..."},
        {"", -1, "..."},
    };
    // At width 49 the trailing piece is 49 - 12 = 37 characters, so the result has 3 + 3 + 37 =
    // 43. From width 12 down no trailing piece is left, and a negative width must not turn into a
    // large count.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        SCOPED_TRACE(c.width);
        // The old text shows that each result replaces the output, even when the result is empty.
        PathName output("previous text", 255);
        PathName(c.path).Abbreviate(output, c.width);
        EXPECT_STREQ(c.expected, output.Text());
    }
}

TEST(PathAbbreviate, TrailingPieceStopsAt255Characters)
{
    char text[301];
    for (int i = 0; i < 300; ++i)
        text[i] = static_cast<char>('A' + i % 26);
    text[300] = '\0';
    const PathName path(text);
    // Starting with no room makes the output grow, which the capacity check at the end relies on.
    PathName output(0);

    path.Abbreviate(output, 267);  // 255 trailing: the last 255 characters
    ASSERT_EQ(3 + 3 + 255, output.Length());
    EXPECT_EQ(0, strncmp(output.Text(), "ABC...", 6));
    EXPECT_STREQ(text + 45, output.Text() + 6);

    path.Abbreviate(output, 290);  // 278 trailing, of which the first 255 remain
    ASSERT_EQ(3 + 3 + 255, output.Length());
    // The piece starts at 300 - 278 = 22 and is cut at its end, not its start.
    EXPECT_EQ(0, strncmp(output.Text() + 6, text + 22, 255));
    // 261 characters and the terminating null.
    EXPECT_EQ(262, output.Capacity()) << "exact growth";
}

TEST(PathAbbreviate, SmallLentOutputKeepsWhatFits)
{
    char storage[6];
    // Five characters and the null fill the storage, so of C:\...\STDIO.H only the first five
    // remain.
    STRING output(5, storage);
    PathName(kFifty).Abbreviate(output, 20);
    EXPECT_STREQ(R"(C:\..)", output.Text());
}

TEST(PathAbbreviate, NeedsNoMemoryWhenTheOutputHasRoom)
{
    const PathName path(kFifty);
    PathName output(255);
    {
        // Both strings are made before this guard, so only Abbreviate runs without memory.
        doskit_test::FailingAllocations noMemory;
        path.Abbreviate(output, 30);
    }
    EXPECT_STREQ(R"(C:\...\HEADERS\V\STDIO.H)", output.Text());
}

TEST(PathAbbreviate, ThePathItselfAsTheOutput)
{
    PathName path(kFifty);
    // The trailing 18 characters must be read before the dots and the moved text overwrite them.
    path.Abbreviate(path, 30);
    EXPECT_STREQ(R"(C:\...\HEADERS\V\STDIO.H)", path.Text());
}
