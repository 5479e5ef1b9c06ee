// Whether a file exists, renaming and deleting files, with DOS's error numbers.
#include <gtest/gtest.h>

#include "kernel/DosCalls.h"
#include "paths/PathName.h"
#include "support/ScratchFiles.h"
#include "support/Target.h"

namespace {

const uint16_t kReadOnly = doskit::kAttrReadOnly;
const uint16_t kHidden = doskit::kAttrHidden;
const uint16_t kSystem = doskit::kAttrSystem;

// Asks through a temporary path, so each call looks at the disk afresh and keeps no state between
// checks.
bool Exists(const char *path)
{
    return PathName(path).FileExists();
}

// Gives each test a fresh tree under C:\DRV_FILE: an ordinary file, a read-only file, an empty SUB
// and an empty HIDDEN. Tests may rename or delete in it freely, because the whole tree is rebuilt
// for the next one.
class DrvFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears what an interrupted run may have left. This must also return 0 when there is no
        // tree, or the first run would stop here.
        ASSERT_EQ(0, doskit_test::RemoveTree("C:\\DRV_FILE"));
        ASSERT_EQ(0, doskit_test::MakeDir("C:\\DRV_FILE"));
        ASSERT_EQ(0, doskit_test::MakeDir("C:\\DRV_FILE\\SUB"));
        ASSERT_EQ(0, doskit_test::MakeDir("C:\\DRV_FILE\\HIDDEN"));
        ASSERT_EQ(0, doskit_test::WriteFile("C:\\DRV_FILE\\A.TXT", "a"));
        ASSERT_EQ(0, doskit_test::WriteFile("C:\\DRV_FILE\\RO.TXT", "r"));
        // The attribute is set after the contents are written, since a read-only file cannot be
        // opened for writing.
        ASSERT_EQ(0, DosSetFileMode("C:\\DRV_FILE\\RO.TXT", kReadOnly, 0));
    }
    // The tree still holds RO.TXT, so RemoveTree has to cope with a read-only file.
    void TearDown() override { EXPECT_EQ(0, doskit_test::RemoveTree("C:\\DRV_FILE")); }
};

TEST_F(DrvFile, FileExistsForOrdinaryFilesAndMatchingPatterns)
{
    struct Case {
        const char *path;
        bool exists;
    };
    // SU? matches only the directory SUB, so a pattern does not make a directory count as a file.
    // ?.TXT matches A.TXT but not RO.TXT, whose name has two letters.
    static const Case kCases[] = {
        {"C:\\DRV_FILE\\A.TXT", true},
        {"c:\\drv_file\\a.txt", true},
        {"C:\\DRV_FILE\\RO.TXT", true},
        {"C:\\DRV_FILE\\*.TXT", true},
        {"C:\\DRV_FILE\\?.TXT", true},
        {"C:\\DRV_FILE\\NONE.TXT", false},
        {"C:\\DRV_FILE\\*.BAK", false},
        {"C:\\DRV_FILE\\SUB", false},
        {"C:\\DRV_FILE\\SU?", false},
        {"C:\\NODIR\\A.TXT", false},
        // A device name is found in any folder that exists: IF EXIST DIR\NUL.
        {"C:\\DRV_FILE\\SUB\\NUL", true},
        {"C:\\NUL", true},
        {"C:\\NODIR\\NUL", false},
        {"Q:\\A.TXT", false},
        {"", false},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.exists, Exists(c.path));
    }
}

TEST_F(DrvFile, FileExistsIsFalseForHiddenAndSystemFiles)
{
    SKIP_WHERE_DOS_DEPARTS(HiddenEntriesListed);
    // These files get a directory of their own because A.TXT would satisfy *.TXT in the parent and
    // hide the result of the pattern check.
    ASSERT_EQ(0, doskit_test::WriteFile("C:\\DRV_FILE\\HIDDEN\\H.TXT", "h"));
    ASSERT_EQ(0, doskit_test::WriteFile("C:\\DRV_FILE\\HIDDEN\\S.TXT", "s"));
    ASSERT_EQ(0, DosSetFileMode("C:\\DRV_FILE\\HIDDEN\\H.TXT", kHidden, 0));
    ASSERT_EQ(0, DosSetFileMode("C:\\DRV_FILE\\HIDDEN\\S.TXT", kSystem, 0));
    EXPECT_FALSE(Exists("C:\\DRV_FILE\\HIDDEN\\H.TXT"));
    EXPECT_FALSE(Exists("C:\\DRV_FILE\\HIDDEN\\S.TXT"));
    EXPECT_FALSE(Exists("C:\\DRV_FILE\\HIDDEN\\*.TXT"));
    // With its attribute cleared H.TXT is an ordinary file again, so the same pattern now matches
    // although S.TXT is still a system file.
    ASSERT_EQ(0, DosSetFileMode("C:\\DRV_FILE\\HIDDEN\\H.TXT", 0, 0));
    EXPECT_TRUE(Exists("C:\\DRV_FILE\\HIDDEN\\*.TXT"));
}

TEST_F(DrvFile, RenameFileMovesTheFileOrPassesTheDosErrorUp)
{
    ASSERT_EQ(0, doskit_test::WriteFile("C:\\DRV_FILE\\OLD.TXT", "o"));
    // Source and target are in different directories of one drive, so the rename moves the file.
    EXPECT_EQ(0, PathName("C:\\DRV_FILE\\OLD.TXT").RenameFile(PathName("C:\\DRV_FILE\\SUB\\NEW.TXT")));
    EXPECT_FALSE(Exists("C:\\DRV_FILE\\OLD.TXT"));
    EXPECT_TRUE(Exists("C:\\DRV_FILE\\SUB\\NEW.TXT"));

    struct Case {
        const char *from;
        const char *to;
        uint16_t error;
    };
    static const Case kCases[] = {
        {"C:\\DRV_FILE\\NONE.TXT", "C:\\DRV_FILE\\B.TXT", 2},    // file not found
        {"C:\\DRV_FILE\\A.TXT", "C:\\DRV_FILE\\RO.TXT", 5},      // the name is taken
        {"C:\\DRV_FILE\\A.TXT", "A:\\A.TXT", 17},                // not the same device
    };
    // Each row must fail without changing anything, because the third row uses the A.TXT that the
    // second could not rename.
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.from);
        SCOPED_TRACE(c.to);
        EXPECT_EQ(c.error, PathName(c.from).RenameFile(PathName(c.to)));
    }
    EXPECT_TRUE(Exists("C:\\DRV_FILE\\A.TXT"));
    EXPECT_TRUE(Exists("C:\\DRV_FILE\\RO.TXT"));
    // A rename to another drive must not fall back on copying.
    EXPECT_FALSE(Exists("A:\\A.TXT"));
    // A result of 0 also shows that the moved file is a real entry under its new name.
    EXPECT_EQ(0, PathName("C:\\DRV_FILE\\SUB\\NEW.TXT").DeleteFile());
}

TEST_F(DrvFile, DeleteFileRemovesTheFileOrPassesTheDosErrorUp)
{
    ASSERT_EQ(0, doskit_test::WriteFile("C:\\DRV_FILE\\GONE.TXT", "g"));
    EXPECT_EQ(0, PathName("C:\\DRV_FILE\\GONE.TXT").DeleteFile());
    EXPECT_FALSE(Exists("C:\\DRV_FILE\\GONE.TXT"));
    // The second delete of the same name finds nothing, which shows that the first one took
    // effect.
    EXPECT_EQ(doskit::kFileNotFound, PathName("C:\\DRV_FILE\\GONE.TXT").DeleteFile());
    // A directory is not a file: it stays.
    EXPECT_NE(0, PathName("C:\\DRV_FILE\\SUB").DeleteFile());
    // Changing into SUB succeeds only if the directory is still there.
    EXPECT_EQ(0, DosChDir("C:\\DRV_FILE\\SUB", 0));
    // DOS does not remove a drive's current directory, so without this step TearDown would fail.
    EXPECT_EQ(0, DosChDir("C:\\", 0));
}

TEST_F(DrvFile, RenameFileAndDeleteFileInAMissingDirectory)
{
    SKIP_WHERE_DOS_DEPARTS(MissingDirectoryMisreported);
    // The missing directory is tried as the source, then as the target. Both must give path not
    // found, which is distinct from the file not found of a missing name in a directory that
    // exists.
    EXPECT_EQ(doskit::kPathNotFound, PathName("C:\\NODIR\\A.TXT").RenameFile(PathName("C:\\DRV_FILE\\B.TXT")));
    EXPECT_EQ(doskit::kPathNotFound, PathName("C:\\DRV_FILE\\A.TXT").RenameFile(PathName("C:\\NODIR\\B.TXT")));
    EXPECT_EQ(doskit::kPathNotFound, PathName("C:\\NODIR\\A.TXT").DeleteFile());
    EXPECT_TRUE(Exists("C:\\DRV_FILE\\A.TXT"));
}

TEST_F(DrvFile, DeleteFileRefusesAReadOnlyFile)
{
    SKIP_WHERE_DOS_DEPARTS(ReadOnlyNotEnforced);
    // SetUp made RO.TXT read-only. The refusal must come back as the DOS error, with the file
    // still in place.
    EXPECT_EQ(doskit::kAccessDenied, PathName("C:\\DRV_FILE\\RO.TXT").DeleteFile());
    EXPECT_TRUE(Exists("C:\\DRV_FILE\\RO.TXT"));
}

} // namespace
