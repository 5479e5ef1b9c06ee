// Splitting paths: one table of paths checked against every split form and
// the single-part operations, then emptied, cut and aliased outputs.
#include <gtest/gtest.h>

#include "paths/PathName.h"
#include "support/FailingAllocator.h"

namespace {

// States the expected parts of each path once and checks them against the four split forms and the
// four single-part operations. A row describes the same path twice: with drive and extension
// apart, and with the drive joined to the directory and the extension to the name, each view with
// its own flags. Outputs supplies prefilled targets, so a part that the path lacks must be emptied
// actively. The later tests cover small lent storage, failing allocation, exact growth, a path
// that is its own output and a path without a buffer.
struct SplitCase {
    const char *path;
    // Drive, directory, name and extension outputs.
    const char *drive;
    const char *directory;
    const char *name;
    const char *extension;
    // The rows use 0x01 for a drive, 0x02 for a directory, 0x04 for a name, 0x08 for an extension
    // and 0x10 for a wildcard anywhere in the path.
    uint16_t flags;
    // Directory with drive, and name with extension.
    const char *fullDirectory;
    const char *fullName;
    // Equals flags without the 0x08 bit, since the extension is then part of the name: 0x1F
    // becomes 0x17.
    uint16_t twoFlags;
};

// The name starts after the last backslash or colon, while a slash stays inside it. A dot that
// starts the last component after a backslash, or starts the whole path, goes to the directory as
// well as the name, so the parts joined need not give the path back: "." yields "." twice.
const SplitCase kCases[] = {
    {R"(C:\DIR\FILE.TXT)", "C:", R"(\DIR\)", "FILE", ".TXT", 0x0F, R"(C:\DIR\)", "FILE.TXT", 0x07},
    {R"(C:\DIR\)", "C:", R"(\DIR\)", "", "", 0x03, R"(C:\DIR\)", "", 0x03},
    {R"(C:\)", "C:", R"(\)", "", "", 0x03, R"(C:\)", "", 0x03},
    {"C:", "C:", "", "", "", 0x01, "C:", "", 0x01},
    {"C:FILE.TXT", "C:", "", "FILE", ".TXT", 0x0D, "C:", "FILE.TXT", 0x05},
    {R"(\FILE)", "", R"(\)", "FILE", "", 0x06, R"(\)", "FILE", 0x06},
    {"FILE.TXT", "", "", "FILE", ".TXT", 0x0C, "", "FILE.TXT", 0x04},
    {".", "", ".", ".", "", 0x06, ".", ".", 0x06},
    {"..", "", ".", ".", ".", 0x0E, ".", "..", 0x06},
    {R"(..\FILE)", "", R"(..\)", "FILE", "", 0x06, R"(..\)", "FILE", 0x06},
    {R"(C:\DIR\..)", "C:", R"(\DIR\.)", ".", ".", 0x0F, R"(C:\DIR\.)", "..", 0x07},
    {R"(C:\DIR\.PROFILE)", "C:", R"(\DIR\.)", ".PROFILE", "", 0x07, R"(C:\DIR\.)", ".PROFILE", 0x07},
    {R"(C:\DIR.EXT\FILE)", "C:", R"(\DIR.EXT\)", "FILE", "", 0x07, R"(C:\DIR.EXT\)", "FILE", 0x07},
    {R"(C:\DIR\FILE.HTML)", "C:", R"(\DIR\)", "FILE.HTML", "", 0x07, R"(C:\DIR\)", "FILE.HTML", 0x07},
    {R"(C:\DIR\FILE.)", "C:", R"(\DIR\)", "FILE", ".", 0x0F, R"(C:\DIR\)", "FILE.", 0x07},
    {R"(C:\DIR\*.*)", "C:", R"(\DIR\)", "*", ".*", 0x1F, R"(C:\DIR\)", "*.*", 0x17},
    {R"(C:\D?R\FILE)", "C:", R"(\D?R\)", "FILE", "", 0x17, R"(C:\D?R\)", "FILE", 0x17},
    {"DIR/FILE.TXT", "", "", "DIR/FILE", ".TXT", 0x0C, "", "DIR/FILE.TXT", 0x04},
    {"C:..", "C:", "", ".", ".", 0x0D, "C:", "..", 0x05},
    {"NAME.A.B", "", "", "NAME.A", ".B", 0x0C, "", "NAME.A.B", 0x04},
    {"", "", "", "", "", 0, "", "", 0},
    // A ':' past the second character ends the name but starts no drive.
    {"A:B:C.D", "A:", "", "C", ".D", 0x0D, "A:", "C.D", 0x05},
    // A directory that ends at position 0 lies under the drive prefix, and
    // the two-output form still puts the drive in front of it.
    {R"(\:)", R"(\:)", R"(\)", "", "", 0x03, R"(\:\)", "", 0x03},
    {"C", "", "", "C", "", 0x04, "", "C", 0x04},
    {R"(\\SERVER\SHARE\A.B)", "", R"(\\SERVER\SHARE\)", "A", ".B", 0x0E, R"(\\SERVER\SHARE\)", "A.B", 0x06},
};

// Outputs start out holding text, to show that every output is emptied.
struct Outputs {
    // Room for 255 characters means that no output has to grow, which the test under failing
    // allocation depends on.
    PathName drive{"old drive", 255};
    PathName directory{"old directory", 255};
    PathName name{"old name", 255};
    PathName extension{"old extension", 255};
};

} // namespace

TEST(PathSplit, TableOfPathsThroughEveryForm)
{
    for (const SplitCase &c : kCases) {
        SCOPED_TRACE(c.path);
        const PathName path(c.path);
        {
            // Fresh outputs for each form, so that text left by one call cannot satisfy the checks
            // of the next.
            Outputs o;
            EXPECT_EQ(c.flags, path.Split(o.drive, o.directory, o.name, o.extension));
            EXPECT_STREQ(c.drive, o.drive.Text());
            EXPECT_STREQ(c.directory, o.directory.Text());
            EXPECT_STREQ(c.name, o.name.Text());
            EXPECT_STREQ(c.extension, o.extension.Text());
        }
        {
            Outputs o;
            EXPECT_EQ(c.twoFlags, path.Split(o.directory, o.name));
            EXPECT_STREQ(c.fullDirectory, o.directory.Text());
            EXPECT_STREQ(c.fullName, o.name.Text());
        }
        {
            Outputs o;
            // The drive stands apart but the extension stays with the name, so the checks mix
            // columns from both views.
            EXPECT_EQ(c.twoFlags, path.Split(o.drive, o.directory, o.name));
            EXPECT_STREQ(c.drive, o.drive.Text());
            EXPECT_STREQ(c.directory, o.directory.Text());
            EXPECT_STREQ(c.fullName, o.name.Text());
        }
        {
            Outputs o;
            // The drive has no output of its own here, yet its bit is still reported and its text
            // leads the directory.
            EXPECT_EQ(c.flags, path.SplitWithExtension(o.directory, o.name, o.extension));
            EXPECT_STREQ(c.fullDirectory, o.directory.Text());
            EXPECT_STREQ(c.name, o.name.Text());
            EXPECT_STREQ(c.extension, o.extension.Text());
        }
        {
            Outputs o;
            EXPECT_EQ(c.flags & PATH_DRIVE, path.Drive(o.drive));
            EXPECT_EQ(c.flags & PATH_DIRECTORY, path.Directory(o.directory));
            // The wildcard bit speaks for the whole path: C:\D?R\FILE returns 0x14 although the
            // name is just FILE.
            EXPECT_EQ(c.flags & (PATH_NAME | PATH_WILDCARDS), path.Name(o.name));
            EXPECT_EQ(c.flags & PATH_EXTENSION, path.Extension(o.extension));
            EXPECT_STREQ(c.drive, o.drive.Text());
            EXPECT_STREQ(c.directory, o.directory.Text());
            EXPECT_STREQ(c.fullName, o.name.Text());
            EXPECT_STREQ(c.extension, o.extension.Text());
        }
    }
}

TEST(PathSplit, ExtensionLooksAtTheLastFourCharactersOfThePath)
{
    // The dot must be among the last four characters and may not start the path or follow a colon.
    // A backslash ends the search but a slash does not, hence .B/C.
    struct Case {
        const char *path;
        const char *extension;
    } cases[] = {
        {"A.TXT", ".TXT"}, {"A.HTML", ""}, {".TXT", ""}, {"C:.TXT", ""},
        {R"(DIR.X\)", ""},  {"A.B/C", ".B/C"}, {"A.", "."},  {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        PathName extension("old", 20);
        PathName(c.path).Extension(extension);
        EXPECT_STREQ(c.extension, extension.Text());
    }
}

TEST(PathSplit, OutputsOverSmallLentStorageKeepWhatFits)
{
    const PathName path(R"(C:\LONGDIR\FILE.TXT)");
    char driveStorage[2], directoryStorage[5], nameStorage[4], extensionStorage[3];
    STRING drive(1, driveStorage);
    STRING directory(4, directoryStorage);
    STRING name(3, nameStorage);
    STRING extension(2, extensionStorage);
    // The flags tell what the path contains, not what fitted: all four bits are set although every
    // output is cut.
    EXPECT_EQ(0x0F, path.Split(drive, directory, name, extension));
    EXPECT_STREQ("C", drive.Text());
    EXPECT_STREQ(R"(\LON)", directory.Text());
    EXPECT_STREQ("FIL", name.Text());
    EXPECT_STREQ(".T", extension.Text());

    // The drive prefix in front of the directory takes its share of the room.
    EXPECT_EQ(0x07, path.Split(directory, name));
    // Four characters fit: C: uses two and leaves two for \L.
    EXPECT_STREQ(R"(C:\L)", directory.Text());
    EXPECT_STREQ("FIL", name.Text());
}

TEST(PathSplit, NeedsNoMemoryWhenTheOutputsHaveRoom)
{
    const PathName path(R"(C:\DIR\FILE.TXT)");
    Outputs o;
    uint16_t four, two;
    {
        doskit_test::FailingAllocations noMemory;
        four = path.Split(o.drive, o.directory, o.name, o.extension);
        // Overwrites directory and name from the first call, so below only drive and extension
        // still show the four-output result.
        two = path.Split(o.directory, o.name);
    }
    EXPECT_EQ(0x0F, four);
    EXPECT_EQ(0x07, two);
    EXPECT_STREQ("C:", o.drive.Text());
    EXPECT_STREQ(".TXT", o.extension.Text());
    EXPECT_STREQ(R"(C:\DIR\)", o.directory.Text());
    EXPECT_STREQ("FILE.TXT", o.name.Text());
}

TEST(PathSplit, OwnedOutputsGrowExactly)
{
    const PathName path(R"(C:\DIR\FILE.TXT)");
    PathName directory(0), name(0);
    path.Split(directory, name);
    EXPECT_EQ(8, directory.Capacity());
    EXPECT_EQ(9, name.Capacity());
}

TEST(PathSplit, ThePathItselfAsAnOutput)
{
    PathName path(R"(C:\DIR\FILE.TXT)");
    PathName directory(255);
    // The directory has to be taken from the path before the name replaces its text.
    EXPECT_EQ(0x07, path.Split(directory, path));
    EXPECT_STREQ(R"(C:\DIR\)", directory.Text());
    EXPECT_STREQ("FILE.TXT", path.Text());

    EXPECT_EQ(PATH_EXTENSION, path.Extension(path));
    EXPECT_STREQ(".TXT", path.Text());

    PathName pattern(R"(C:\*\X)");
    // The wildcard sits in the directory part, so the flag must come from the full text, before X
    // overwrites it.
    EXPECT_EQ(PATH_NAME | PATH_WILDCARDS, pattern.Name(pattern));
    EXPECT_STREQ("X", pattern.Text());
}

TEST(PathSplit, PathWithoutBufferSplitsIntoNothing)
{
    PathName nothing(-1);
    ASSERT_EQ(0, nothing.Capacity());
    Outputs o;
    // Without a buffer there are no parts to report, but the outputs must still be emptied.
    EXPECT_EQ(0, nothing.Split(o.drive, o.directory, o.name, o.extension));
    EXPECT_STREQ("", o.drive.Text());
    EXPECT_STREQ("", o.directory.Text());
    EXPECT_STREQ("", o.name.Text());
    EXPECT_STREQ("", o.extension.Text());
    EXPECT_EQ(0, nothing.Split(o.directory, o.name));
    EXPECT_STREQ("", o.directory.Text());
}
