// A drive's current directory, changing directory in both forms, and
// resolving a directory with DOS while the drive keeps its own.
#include <gtest/gtest.h>

#include "kernel/DosCalls.h"
#include "paths/PathName.h"
#include "platform/crt.h"
#include "support/ScratchFiles.h"

namespace {

const uint16_t kA = 1;
const uint16_t kC = 3;

// The current directory of a drive as DOS keeps it: "" at the root,
// "DIR_CD\A" below it; "?" when DOS refuses.
struct DosDir {
    char text[256];
    explicit DosDir(uint16_t drive)
    {
        uint16_t size = sizeof text;
        text[0] = '\0';
        if (DosQCurDir(drive, text, &size) != 0)
            strcpy(text, "?");
    }
};

class DirCd : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const char *const kDirectories[] = {
            "C:\\DIR_CD",          "C:\\DIR_CD\\TOOLS", "C:\\DIR_CD\\TOOLS\\BIN",
            "C:\\DIR_CD\\A",       "C:\\DIR_CD\\A\\B",  "C:\\DIR_CD\\BASE",
            "C:\\DIR_CD\\BASE\\SUB", "C:\\DIR_CD\\BASESUB", "A:\\DIR_CD",
            "A:\\DIR_CD\\TOOLS",
        };
        Reset();
        ASSERT_EQ(0, doskit_test::RemoveTree("C:\\DIR_CD"));
        ASSERT_EQ(0, doskit_test::RemoveTree("A:\\DIR_CD"));
        for (const char *directory : kDirectories)
            ASSERT_EQ(0, doskit_test::MakeDir(directory)) << directory;
    }
    void TearDown() override
    {
        Reset();
        EXPECT_EQ(0, doskit_test::RemoveTree("C:\\DIR_CD"));
        EXPECT_EQ(0, doskit_test::RemoveTree("A:\\DIR_CD"));
    }

    static void Reset()
    {
        DosSelectDisk(kC);
        EXPECT_EQ(0, DosChDir("C:\\", 0));
        EXPECT_EQ(0, DosChDir("A:\\", 0));
    }
};

TEST_F(DirCd, CurrentDirectoryIsBackslashAndThePathFromTheRoot)
{
    PathName out(255);
    EXPECT_TRUE(PathName("C:").CurrentDirectory(out));
    EXPECT_STREQ("\\", out.Text());

    ASSERT_EQ(0, DosChDir("C:\\DIR_CD\\TOOLS\\BIN", 0));
    EXPECT_TRUE(PathName("C:").CurrentDirectory(out));
    EXPECT_STREQ("\\DIR_CD\\TOOLS\\BIN", out.Text());
    // Only the first character names the drive, in either case.
    EXPECT_TRUE(PathName("c:\\ELSEWHERE").CurrentDirectory(out));
    EXPECT_STREQ("\\DIR_CD\\TOOLS\\BIN", out.Text());
    // Each drive keeps its own.
    EXPECT_TRUE(PathName("A:").CurrentDirectory(out));
    EXPECT_STREQ("\\", out.Text());
}

TEST_F(DirCd, CurrentDirectoryOfNoDriveLeavesTheOutput)
{
    // "@" would be drive 0, which DOS takes for the current drive.
    static const char *const kPaths[] = {"Q:", "", "@:", "1:"};
    for (const char *path : kPaths) {
        SCOPED_TRACE(path);
        PathName out("KEEP", 255);
        EXPECT_FALSE(PathName(path).CurrentDirectory(out));
        EXPECT_STREQ("KEEP", out.Text());
    }
}

TEST_F(DirCd, CurrentDirectoryKeepsWhatFitsALentOutput)
{
    struct {
        char storage[5];
        char guard[4];
    } lent;
    memset(lent.guard, 'G', sizeof lent.guard);
    PathName out(4, lent.storage);
    ASSERT_EQ(0, DosChDir("C:\\DIR_CD\\TOOLS\\BIN", 0));
    EXPECT_TRUE(PathName("C:").CurrentDirectory(out));
    EXPECT_STREQ("\\DIR", out.Text());
    EXPECT_EQ(4, out.Length());
    EXPECT_EQ(0, memcmp(lent.guard, "GGGG", 4));
}

TEST_F(DirCd, ResolveDirectoryKeepsWhatFitsALentDirectory)
{
    struct {
        char storage[6];
        char guard[4];
    } lent;
    memset(lent.guard, 'G', sizeof lent.guard);
    ASSERT_EQ(0, DosChDir("C:\\DIR_CD\\TOOLS\\BIN", 0));
    PathName directory(5, lent.storage);
    EXPECT_TRUE(PathName("C:").ResolveDirectory(directory));
    EXPECT_STREQ("\\DIR_", directory.Text());
    directory = "..";
    EXPECT_TRUE(PathName("C:").ResolveDirectory(directory));
    EXPECT_STREQ("\\DIR_", directory.Text());
    EXPECT_STREQ("DIR_CD\\TOOLS\\BIN", DosDir(kC).text);
    EXPECT_EQ(0, memcmp(lent.guard, "GGGG", 4));
}

TEST_F(DirCd, ChangeDirectoryTakesTheDirectoryOnThePathsDrive)
{
    // Every row starts with C: in \DIR_CD\A and A: in its root.
    struct Case {
        const char *path;
        const char *directory;
        bool result;
        const char *onC;
        const char *onA;
    };
    static const Case kCases[] = {
        {"C:", "\\DIR_CD\\TOOLS\\", true, "DIR_CD\\TOOLS", ""},
        {"C:", "D:\\DIR_CD\\TOOLS", true, "DIR_CD\\TOOLS", ""},
        {"C:", "\\", true, "", ""},
        // The joined text ends in a backslash, which is dropped: "C:\\" is "C:\".
        {"C:\\", "\\", true, "", ""},
        {"C:\\DIR_CD\\", "TOOLS\\BIN\\", true, "DIR_CD\\TOOLS\\BIN", ""},
        {"C:", "..", true, "DIR_CD", ""},
        {"C:\\DIR_CD\\BASE\\", "SUB", true, "DIR_CD\\BASE\\SUB", ""},
        {"C:\\DIR_CD\\BASE", "SUB", true, "DIR_CD\\BASESUB", ""},
        {"C:", "\\DIR_CD\\NONE", false, "DIR_CD\\A", ""},
        {"A:", "C:\\DIR_CD\\TOOLS", true, "DIR_CD\\A", "DIR_CD\\TOOLS"},
        {"A:", "\\DIR_CD", true, "DIR_CD\\A", "DIR_CD"},
        // An empty path gives no drive: the directory keeps its own, or
        // falls to the current drive.
        {"", "C:\\DIR_CD\\TOOLS", true, "DIR_CD\\TOOLS", ""},
        {"", "A:\\DIR_CD", true, "DIR_CD\\A", "DIR_CD"},
        {"", "\\DIR_CD", true, "DIR_CD", ""},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.path);
        SCOPED_TRACE(c.directory);
        ASSERT_EQ(0, DosChDir("C:\\DIR_CD\\A", 0));
        ASSERT_EQ(0, DosChDir("A:\\", 0));
        EXPECT_EQ(c.result, PathName(c.path).ChangeDirectory(PathName(c.directory)));
        EXPECT_STREQ(c.onC, DosDir(kC).text);
        EXPECT_STREQ(c.onA, DosDir(kA).text);
    }
}

TEST_F(DirCd, ChangeDirectoryRefusesAPathThatDoesNotFit)
{
    // Cut to 255 characters, this would name C:\DIR_CD\TOOLS\BIN.
    PathName directory("\\DIR_CD\\TOOLS\\BIN", 300);
    for (int i = 0; i < 120; ++i) {
        directory += '\\';
        directory += '.';
    }
    directory += PathName("\\NONE");
    ASSERT_GT(directory.Length(), 253);
    EXPECT_FALSE(PathName("C:").ChangeDirectory(directory));
    EXPECT_STREQ("", DosDir(kC).text);
}

TEST_F(DirCd, ChangeDirectoryWithoutArgumentAppliesTheRestToTheCurrentDrive)
{
    // Every row starts with both drives in their roots.
    struct Case {
        uint16_t current;
        const char *path;
        bool result;
        const char *onC;
        const char *onA;
    };
    static const Case kCases[] = {
        {kC, "C:\\DIR_CD\\TOOLS", true, "DIR_CD\\TOOLS", ""},
        {kA, "C:\\DIR_CD\\TOOLS", true, "", "DIR_CD\\TOOLS"},
        {kC, "Q:\\DIR_CD\\TOOLS", true, "DIR_CD\\TOOLS", ""},
        {kC, "C:A:\\DIR_CD\\TOOLS", true, "", "DIR_CD\\TOOLS"},
        {kC, "C:\\DIR_CD\\NONE", false, "", ""},
        // Fewer than two characters: no drive prefix to skip, no change.
        {kC, "", false, "", ""},
        {kC, "\\", false, "", ""},
        {kA, "C", false, "", ""},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.path);
        SCOPED_TRACE(c.current);
        Reset();
        DosSelectDisk(c.current);
        EXPECT_EQ(c.result, PathName(c.path).ChangeDirectory());
        EXPECT_STREQ(c.onC, DosDir(kC).text);
        EXPECT_STREQ(c.onA, DosDir(kA).text);
    }
}

TEST_F(DirCd, ResolveDirectoryAsksDosAndSetsTheDriveBack)
{
    // C: stands in \DIR_CD\A\B and A: in its root before and after each row.
    struct Case {
        const char *path;
        const char *directory;
        bool result;
        const char *resolved;
    };
    static const Case kCases[] = {
        {"C:", "..", true, "\\DIR_CD\\A"},
        {"C:", "", true, "\\DIR_CD\\A\\B"},
        {"C:", "..\\..\\TOOLS\\BIN", true, "\\DIR_CD\\TOOLS\\BIN"},
        {"C:", "\\DIR_CD\\TOOLS\\", true, "\\DIR_CD\\TOOLS"},
        {"C:", "D:\\DIR_CD", true, "\\DIR_CD"},
        {"C:", "NONE", false, "NONE"},
        // A path that is more than a drive prefix still finds its way back.
        {"C:\\DIR_CD\\", "TOOLS", true, "\\DIR_CD\\TOOLS"},
        {"A:", "DIR_CD\\TOOLS", true, "\\DIR_CD\\TOOLS"},
        // No such drive: nothing to resolve against, even for "".
        {"Q:", "\\", false, "\\"},
        {"Q:", "", false, ""},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.path);
        SCOPED_TRACE(c.directory);
        ASSERT_EQ(0, DosChDir("C:\\DIR_CD\\A\\B", 0));
        PathName directory(c.directory, 255);
        EXPECT_EQ(c.result, PathName(c.path).ResolveDirectory(directory));
        EXPECT_STREQ(c.resolved, directory.Text());
        EXPECT_STREQ("DIR_CD\\A\\B", DosDir(kC).text);
        EXPECT_STREQ("", DosDir(kA).text);
    }
}

} // namespace
