// Files and directories by name: DosQFileMode, DosSetFileMode, DosMove,
// DosDelete, DosMkDir and DosRmDir.
#include <gtest/gtest.h>

#include "kernel/DosCalls.h"
#include "support/ScratchFiles.h"
#include "support/Target.h"
#include "ScratchDir.h"

namespace {

// Looks up, changes, renames, makes and removes entries by path and compares each result with the
// DOS error expected. The tests start from a file PLAIN.TXT and a directory DIR.TXT, and many
// refusals are followed by a check that the file or the output variable is as before. Where the
// target is known to answer differently, Departs leaves out a single check and
// SKIP_WHERE_DOS_DEPARTS the rest of a test. This value is preset in attribute variables, so that
// a call which fails but still stores something is noticed.
const uint16_t kUntouched = 0xBEEF;

class NameTest : public ScratchDir {
public:
    NameTest() : ScratchDir("C:\\K_NAMES") {}

protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        ASSERT_EQ(0, doskit_test::WriteFile(At("PLAIN.TXT"), "plain"));
        // The extension is deliberate: the directory matches *.TXT as well, so a pattern search
        // has something to pass over.
        ASSERT_EQ(0, doskit_test::MakeDir(At("DIR.TXT")));
    }
};

// A search that finds nothing may report file not found (2) or no more files (18); the tests take
// either.
bool IsNoMatch(uint16_t result) { return result == 2 || result == 18; }

TEST_F(NameTest, FileModeOfOrdinaryFiles)
{
    uint16_t attribute = kUntouched;
    EXPECT_EQ(0, DosQFileMode(At("PLAIN.TXT"), &attribute, 0));
    // 0x20 is the archive bit, which DOS sets on a file that has been written.
    EXPECT_EQ(0x20, attribute);
    // A pattern gives the first ordinary file that matches, never the directory.
    attribute = kUntouched;
    EXPECT_EQ(0, DosQFileMode(At("*.TXT"), &attribute, 0));
    EXPECT_EQ(0x20, attribute);
}

TEST_F(NameTest, FileModeFailsForWhatAnOrdinarySearchMisses)
{
    // A directory, a missing name and a missing directory on the way: all three must fail and
    // store nothing.
    const char *names[] = {"DIR.TXT", "MISSING.TXT", "NODIR\\PLAIN.TXT"};
    for (const char *name : names) {
        SCOPED_TRACE(name);
        uint16_t attribute = kUntouched;
        EXPECT_NE(0, DosQFileMode(At(name), &attribute, 0));
        EXPECT_EQ(kUntouched, attribute);
    }
    uint16_t attribute = kUntouched;
    // The directory exists but is no ordinary file, so it counts as no match; a missing parent
    // directory has an error of its own, path not found.
    EXPECT_TRUE(IsNoMatch(DosQFileMode(At("DIR.TXT"), &attribute, 0)));
    EXPECT_EQ(doskit::kPathNotFound, DosQFileMode(At("NODIR\\PLAIN.TXT"), &attribute, 0));
}

TEST_F(NameTest, SetFileModeIsSeenByFileMode)
{
    SKIP_WHERE_DOS_DEPARTS(AttributesNotKept);
    struct Case {
        uint16_t set;
        bool found; // by a search for ordinary files
    };
    // Read-only (0x01) and archive (0x20) do not hide a file from an ordinary search, but hidden
    // (0x02) and system (0x04) do: 0x22 is archive with hidden, so the lookup must miss it. The
    // last row makes the file ordinary again.
    const Case cases[] = {{0x21, true}, {0x01, true}, {0x00, true}, {0x22, false},
                          {0x24, false}, {0x20, true}};
    const bool hiddenListed = doskit_test::Departs(doskit_test::Departure::HiddenEntriesListed);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "attribute " << c.set);
        EXPECT_EQ(0, DosSetFileMode(At("PLAIN.TXT"), c.set, 0));
        // Only the lookup is left out here; setting the attribute has been checked by now.
        if (!c.found && hiddenListed)
            continue;
        uint16_t attribute = kUntouched;
        uint16_t result = DosQFileMode(At("PLAIN.TXT"), &attribute, 0);
        if (c.found) {
            EXPECT_EQ(0, result);
            EXPECT_EQ(c.set, attribute);
        } else {
            EXPECT_TRUE(IsNoMatch(result)) << result;
            EXPECT_EQ(kUntouched, attribute);
        }
    }
}

TEST_F(NameTest, SetFileModeErrors)
{
    EXPECT_EQ(doskit::kFileNotFound, DosSetFileMode(At("MISSING.TXT"), doskit::kAttrArchive, 0));
    if (!doskit_test::Departs(doskit_test::Departure::MissingDirectoryMisreported)) {
        EXPECT_EQ(doskit::kPathNotFound, DosSetFileMode(At("NODIR\\PLAIN.TXT"), doskit::kAttrArchive, 0));
    }
    // The skips come after the missing-name checks, so those run on targets that keep no
    // attributes too.
    SKIP_WHERE_DOS_DEPARTS(AttributesNotKept);
    SKIP_WHERE_DOS_DEPARTS(AttributeBitsUnchecked);
    // The directory and label bits are not for a file to take.
    EXPECT_EQ(doskit::kAccessDenied, DosSetFileMode(At("PLAIN.TXT"), doskit::kAttrDirectory, 0));
    EXPECT_EQ(doskit::kAccessDenied, DosSetFileMode(At("PLAIN.TXT"), doskit::kAttrVolumeLabel, 0));
}

TEST_F(NameTest, ReadOnlyFileCannotBeDeleted)
{
    SKIP_WHERE_DOS_DEPARTS(ReadOnlyNotEnforced);
    ASSERT_EQ(0, DosSetFileMode(At("PLAIN.TXT"), doskit::kAttrReadOnly, 0));
    EXPECT_EQ(doskit::kAccessDenied, DosDelete(At("PLAIN.TXT"), 0));
    EXPECT_TRUE(doskit_test::FileHolds(At("PLAIN.TXT"), "plain"));
    // Clearing the attribute lets the same delete succeed, which shows that the read-only bit was
    // what stopped it.
    ASSERT_EQ(0, DosSetFileMode(At("PLAIN.TXT"), 0x00, 0));
    EXPECT_EQ(0, DosDelete(At("PLAIN.TXT"), 0));
}

TEST_F(NameTest, DeleteRemovesOneFile)
{
    EXPECT_EQ(0, DosDelete(At("PLAIN.TXT"), 0));
    uint16_t attribute = kUntouched;
    EXPECT_NE(0, DosQFileMode(At("PLAIN.TXT"), &attribute, 0));
    // The second delete finds no entry in a directory that exists, so it gives file not found;
    // below, the directory itself is missing and the error is path not found.
    EXPECT_EQ(doskit::kFileNotFound, DosDelete(At("PLAIN.TXT"), 0));
    if (!doskit_test::Departs(doskit_test::Departure::MissingDirectoryMisreported)) {
        EXPECT_EQ(doskit::kPathNotFound, DosDelete(At("NODIR\\PLAIN.TXT"), 0));
    }
}

TEST_F(NameTest, MoveRenamesAndMovesWithinTheDrive)
{
    EXPECT_EQ(0, DosMove(At("PLAIN.TXT"), At("RENAMED.TXT"), 0));
    EXPECT_FALSE(doskit_test::FileHolds(At("PLAIN.TXT"), "plain"));
    // Looks for the content and not just the name, so a move that made an empty file would fail.
    EXPECT_TRUE(doskit_test::FileHolds(At("RENAMED.TXT"), "plain"));
    EXPECT_EQ(0, DosMove(At("RENAMED.TXT"), At("DIR.TXT\\MOVED.TXT"), 0));
    EXPECT_TRUE(doskit_test::FileHolds(At("DIR.TXT\\MOVED.TXT"), "plain"));
}

TEST_F(NameTest, MoveErrors)
{
    ASSERT_EQ(0, doskit_test::WriteFile(At("OTHER.TXT"), "other"));
    struct Case {
        const char *from;
        const char *to;
        uint16_t result;
        bool missingDirectory; // a directory on the way is missing
    };
    // The results are DOS error numbers: 5 access denied, 2 file not found, 3 path not found, 17
    // not the same device. All rows are refusals, so PLAIN.TXT stays in place for the next one.
    const Case cases[] = {
        {"C:\\K_NAMES\\PLAIN.TXT", "C:\\K_NAMES\\OTHER.TXT", 5, false}, // the new name exists
        {"C:\\K_NAMES\\MISSING.TXT", "C:\\K_NAMES\\NEW.TXT", 2, false},
        {"C:\\K_NAMES\\PLAIN.TXT", "C:\\K_NAMES\\NODIR\\NEW.TXT", 3, true},
        {"C:\\K_NAMES\\PLAIN.TXT", "A:\\PLAIN.TXT", 17, false},         // not the same drive
    };
    for (const Case &c : cases) {
        if (c.missingDirectory && doskit_test::Departs(doskit_test::Departure::MissingDirectoryMisreported))
            continue;
        SCOPED_TRACE(testing::Message() << c.from << " => " << c.to);
        EXPECT_EQ(c.result, DosMove(c.from, c.to, 0));
    }
    EXPECT_TRUE(doskit_test::FileHolds(At("PLAIN.TXT"), "plain"));
    // Had the first row replaced the existing target, this file would hold "plain".
    EXPECT_TRUE(doskit_test::FileHolds(At("OTHER.TXT"), "other"));
}

TEST_F(NameTest, MakeAndRemoveDirectories)
{
    EXPECT_EQ(0, doskit::DosMkDir(At("NEW"), 0));
    EXPECT_EQ(doskit::kAccessDenied, doskit::DosMkDir(At("NEW"), 0));        // exists
    if (!doskit_test::Departs(doskit_test::Departure::DirectoryOverFileIsPathNotFound)) {
        EXPECT_EQ(doskit::kAccessDenied, doskit::DosMkDir(At("PLAIN.TXT"), 0)); // a file has the name
    }
    // Only the last part of a path is made; a missing parent is an error.
    EXPECT_EQ(doskit::kPathNotFound, doskit::DosMkDir(At("NODIR\\NEW"), 0));
    // One file inside is enough to make the removal below fail, and deleting it lets the same call
    // succeed.
    ASSERT_EQ(0, doskit_test::WriteFile(At("NEW\\F.TXT"), "f"));
    EXPECT_EQ(doskit::kAccessDenied, doskit::DosRmDir(At("NEW"), 0));        // not empty
    EXPECT_EQ(0, doskit_test::DeleteFile(At("NEW\\F.TXT")));
    EXPECT_EQ(0, doskit::DosRmDir(At("NEW"), 0));
    // A missing directory gives path not found here, where DosDelete gives file not found for a
    // missing file.
    EXPECT_EQ(doskit::kPathNotFound, doskit::DosRmDir(At("NEW"), 0));        // gone
}

// Each call names something DOS will not open, make or remove.
TEST_F(NameTest, RefusalsAsDosGivesThem)
{
    SKIP_WHERE_DOS_DEPARTS(RefusalsDiffer);
    HFILE handle = -1;
    uint16_t action = 0;
    // Closes the handle when an open succeeds against expectation, so that it does not hold the
    // file open during the later calls.
    auto open = [&](const char *path, uint16_t flags, uint16_t mode) {
        uint16_t result = DosOpen(path, &handle, &action, 0, 0, flags, mode, 0);
        if (result == 0)
            DosClose(handle);
        return result;
    };
    const uint16_t readOnly = doskit::kAccessRead | doskit::kShareDenyNone;
    const uint16_t readWrite = doskit::kAccessReadWrite | doskit::kShareDenyNone;
    struct Case {
        const char *what;
        uint16_t result;
        uint16_t expected;
    };
    // The calls run while this array is being built, in row order as a braced list guarantees; the
    // loop below only compares the stored results. In the sharing row, 0x70 carries 7 in bits 4 to
    // 6.
    const Case cases[] = {
        // The root has no entry of its own, so no name to open.
        {"open C:\\", open("C:\\", doskit::kOpenExisting, readOnly), doskit::kFileNotFound},
        // A directory is an entry DOS finds and will not open, replace or delete as a file.
        {"create over a directory", open(At("DIR.TXT"), doskit::kOpenOrCreate, readWrite), doskit::kAccessDenied},
        {"delete a directory", DosDelete(At("DIR.TXT"), 0), doskit::kAccessDenied},
        // No name of DOS's holds '+', so none can be made.
        {"create A+B.TXT", open(At("A+B.TXT"), doskit::kOpenOrCreate, readWrite), doskit::kFileNotFound},
        // Sharing modes go up to 4 (deny none).
        {"sharing mode 7", open(At("PLAIN.TXT"), doskit::kOpenExisting, 0x70), doskit::kInvalidAccess},
        // A device name is no file or directory to remove or make.
        {"delete C:\\NUL", DosDelete("C:\\NUL", 0), doskit::kAccessDenied},
        {"make C:\\K_NAMES\\NUL", doskit::DosMkDir(At("NUL"), 0), doskit::kAccessDenied},
        // The root is no directory that can be removed.
        {"remove C:\\", doskit::DosRmDir("C:\\", 0), doskit::kPathNotFound},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, c.result);
    }
    uint16_t attribute = 0;
    // The ? stands for any one character, so a file made with another character in place of the +
    // would be found too.
    EXPECT_NE(0, DosQFileMode(At("A?B.TXT"), &attribute, 0)) << "A+B.TXT was made";
}

} // namespace
