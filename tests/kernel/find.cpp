// Directory searches: what DosFindFirst, DosFindFirst2 and DosFindNext put
// into the caller's FILEFINDBUF, nested and interleaved searches, and the end.
#include <gtest/gtest.h>

#include "kernel/DosCalls.h"
#include "support/ScratchFiles.h"
#include "support/Target.h"
#include "ScratchDir.h"

namespace {

using doskit::kNoMoreFiles;

class FindTest : public ScratchDir {
public:
    FindTest() : ScratchDir("C:\\K_FIND") {}

protected:
    // The tests count on this tree: three .TXT files of 1, 2 and 3 bytes, and SUB with two .DAT
    // files of one byte. Another file matching these patterns would upset the tests that step
    // through to the end.
    void SetUp() override
    {
        ScratchDir::SetUp();
        ASSERT_EQ(0, doskit_test::WriteFile(At("ONE.TXT"), "1"));
        ASSERT_EQ(0, doskit_test::WriteFile(At("TWO.TXT"), "22"));
        ASSERT_EQ(0, doskit_test::WriteFile(At("THREE.TXT"), "333"));
        ASSERT_EQ(0, doskit_test::MakeDir(At("SUB")));
        ASSERT_EQ(0, doskit_test::WriteFile(At("SUB\\X.DAT"), "x"));
        ASSERT_EQ(0, doskit_test::WriteFile(At("SUB\\Y.DAT"), "y"));
    }
};

// Every entry of the search in turn, names joined by blanks; closes it.
void Collect(const char *pattern, uint16_t attribute, char *names, size_t room)
{
    // Leaves an empty list if the search finds nothing.
    names[0] = 0;
    FILEFINDBUF found = {};
    HDIR handle = -1;
    uint16_t count = 1;
    uint16_t result = DosFindFirst(pattern, &handle, attribute, &found, sizeof found, &count, 0);
    size_t length = 0;
    while (result == 0) {
        size_t name = strlen(found.achName);
        // Two more bytes are for the blank and the terminator: with 7 characters listed and a name
        // of 7, the room must be at least 16. A name that does not fit ends the list early.
        if (length + name + 2 > room)
            break;
        // The blank overwrites the terminator of the previous name, and strcpy then sets a new
        // one.
        if (length > 0)
            names[length++] = ' ';
        strcpy(names + length, found.achName);
        length += name;
        result = DosFindNext(handle, &found, sizeof found, &count);
    }
    // Also reached when DosFindFirst failed. The handle is 0 then, and closing that is accepted,
    // as PatternsThatMatchNothing checks.
    DosFindClose(handle);
}

// Whether the blank-separated list holds the name.
bool Lists(const char *names, const char *name)
{
    size_t length = strlen(name);
    for (const char *at = names; *at;) {
        const char *end = strchr(at, ' ');
        size_t word = end ? static_cast<size_t>(end - at) : strlen(at);
        // Equal lengths are required, so a name is not found as the beginning of a longer one.
        // Case counts as well.
        if (word == length && strncmp(at, name, length) == 0)
            return true;
        if (!end)
            break;
        at = end + 1;
    }
    return false;
}

TEST_F(FindTest, EntryIsCopiedIntoTheRecord)
{
    FILEFINDBUF found;
    // A known byte everywhere shows afterwards which parts of the record the search wrote and
    // which it left alone.
    memset(static_cast<void *>(&found), 0x77, sizeof found);
    HDIR handle = -1;
    // Asks for five entries. The value is still 5 after the call, so it does not tell how many
    // entries were found.
    uint16_t count = 5;
    ASSERT_EQ(0, DosFindFirst(At("THREE.TXT"), &handle, 0, &found, sizeof found, &count, 0));
    EXPECT_EQ(0, DosFindClose(handle));
    EXPECT_EQ(5, count);
    EXPECT_STREQ("THREE.TXT", found.achName);
    EXPECT_EQ(9, found.cchName);
    // "THREE.TXT" fills 0 to 8 and its terminator is at 9, so 10 is the first byte that must keep
    // the pattern.
    EXPECT_EQ(0x77, static_cast<uint8_t>(found.achName[10])); // only name and terminator
    EXPECT_EQ(3u, found.cbFile);
    EXPECT_EQ(0x20, found.attrFile); // archive, set when a file is written
    // A search gives one stamp for each file, which is used for both the last write and the last
    // access.
    EXPECT_EQ(found.fdateLastWrite.word, found.fdateLastAccess.word);
    EXPECT_EQ(found.ftimeLastWrite.word, found.ftimeLastAccess.word);
    // SetUp has just written the file, so this needs a system clock set to 2020 or later.
    EXPECT_GE(found.fdateLastWrite.Year(), 2020);
    EXPECT_GE(found.fdateLastWrite.Month(), 1);
    // Creation stamp and allocated size keep what the record held.
    EXPECT_EQ(0x7777, found.fdateCreation.word);
    EXPECT_EQ(0x7777, found.ftimeCreation.word);
    EXPECT_EQ(0x77777777u, found.cbFileAlloc);
}

TEST_F(FindTest, FindFirstTwoIsTheSameSearch)
{
    FILEFINDBUF found = {};
    HDIR handle = -1;
    uint16_t count = 1;
    // Same arguments as DosFindFirst with one more, the 3, before the last. The pattern fits one
    // file, so the next call has to end the search.
    ASSERT_EQ(0, DosFindFirst2(At("TWO.*"), &handle, 0, &found, sizeof found, &count, 3, 0));
    EXPECT_STREQ("TWO.TXT", found.achName);
    EXPECT_EQ(2u, found.cbFile);
    EXPECT_EQ(kNoMoreFiles, DosFindNext(handle, &found, sizeof found, &count));
    EXPECT_EQ(0, DosFindClose(handle));
}

TEST_F(FindTest, AttributesChooseTheEntries)
{
    char names[128];
    // With attribute 0 the search gives ordinary files and leaves directories out.
    Collect(At("*.*"), 0, names, sizeof names);
    SCOPED_TRACE(names);
    EXPECT_TRUE(Lists(names, "ONE.TXT"));
    EXPECT_TRUE(Lists(names, "TWO.TXT"));
    EXPECT_TRUE(Lists(names, "THREE.TXT"));
    EXPECT_FALSE(Lists(names, "SUB"));
    // Only the low byte of the attribute reaches DOS.
    Collect(At("S*"), 0x1000, names, sizeof names);
    EXPECT_FALSE(Lists(names, "SUB"));
    // 0x10 is the directory bit. The 0x1000 above has 0 as its low byte, so it acts like a plain
    // search.
    Collect(At("S*"), 0x10, names, sizeof names);
    EXPECT_TRUE(Lists(names, "SUB"));

    FILEFINDBUF found = {};
    HDIR handle = -1;
    uint16_t count = 1;
    ASSERT_EQ(0, DosFindFirst(At("SUB"), &handle, doskit::kAttrDirectory, &found, sizeof found, &count, 0));
    // Masked, because the entry may carry further bits beside the directory one.
    EXPECT_EQ(0x10, found.attrFile & 0x10);
    EXPECT_EQ(0, DosFindClose(handle));
}

TEST_F(FindTest, HiddenAndSystemFilesOnlyWhenAsked)
{
    // Skipped before any attribute is changed, so there is nothing to put back.
    SKIP_WHERE_DOS_DEPARTS(HiddenEntriesListed);
    ASSERT_EQ(0, DosSetFileMode(At("ONE.TXT"), doskit::kAttrHidden, 0));
    ASSERT_EQ(0, DosSetFileMode(At("TWO.TXT"), doskit::kAttrSystem, 0));
    struct Case {
        uint16_t attribute;
        bool one, two;
    };
    // Each bit adds its own kind: 0x02 lets in hidden files, 0x04 system files, and 0x06 both.
    // THREE.TXT has neither attribute and is listed in all four cases.
    const Case cases[] = {{0x00, false, false}, {0x02, true, false}, {0x04, false, true}, {0x06, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "attribute " << c.attribute);
        char names[128];
        Collect(At("*.TXT"), c.attribute, names, sizeof names);
        EXPECT_EQ(c.one, Lists(names, "ONE.TXT")) << names;
        EXPECT_EQ(c.two, Lists(names, "TWO.TXT")) << names;
        EXPECT_TRUE(Lists(names, "THREE.TXT")) << names;
    }
    FILEFINDBUF found = {};
    HDIR handle = -1;
    uint16_t count = 1;
    ASSERT_EQ(0, DosFindFirst(At("ONE.TXT"), &handle, doskit::kAttrHidden | doskit::kAttrSystem, &found, sizeof found, &count, 0));
    // Exactly 0x02: setting the mode replaced the archive bit that writing had given the file.
    EXPECT_EQ(0x02, found.attrFile);
    EXPECT_EQ(0, DosFindClose(handle));
    // Both files go back to the attribute that SetUp's writing gave them, so they are ordinary
    // files again when the fixture is torn down.
    EXPECT_EQ(0, DosSetFileMode(At("ONE.TXT"), doskit::kAttrArchive, 0));
    EXPECT_EQ(0, DosSetFileMode(At("TWO.TXT"), doskit::kAttrArchive, 0));
}

TEST_F(FindTest, EndOfTheEntriesGivesNoMoreFiles)
{
    FILEFINDBUF found = {};
    HDIR handle = -1;
    uint16_t count = 1;
    ASSERT_EQ(0, DosFindFirst(At("SUB\\*.DAT"), &handle, 0, &found, sizeof found, &count, 0));
    EXPECT_EQ(0, DosFindNext(handle, &found, sizeof found, &count));
    EXPECT_EQ(kNoMoreFiles, DosFindNext(handle, &found, sizeof found, &count));
    // The end is lasting: asking again neither starts over nor gives a different error.
    EXPECT_EQ(kNoMoreFiles, DosFindNext(handle, &found, sizeof found, &count));
    EXPECT_EQ(0, DosFindClose(handle));
}

TEST_F(FindTest, NestedSearchLeavesTheOuterOneWhereItWas)
{
    FILEFINDBUF outer = {}, inner = {};
    HDIR outerHandle = -1, innerHandle = -1;
    uint16_t count = 1;
    // Kept in the same form as the output of Collect, with blanks between names, so that Lists can
    // look names up in it.
    char seen[64] = "";
    ASSERT_EQ(0, DosFindFirst(At("*.TXT"), &outerHandle, 0, &outer, sizeof outer, &count, 0));
    strcpy(seen, outer.achName);

    // The inner search is opened, run to its end and closed while the outer one stands on its
    // first entry. If both shared one position, the outer search would go on in SUB or be over.
    ASSERT_EQ(0, DosFindFirst(At("SUB\\*.DAT"), &innerHandle, 0, &inner, sizeof inner, &count, 0));
    EXPECT_EQ(0, DosFindNext(innerHandle, &inner, sizeof inner, &count));
    EXPECT_EQ(kNoMoreFiles, DosFindNext(innerHandle, &inner, sizeof inner, &count));
    EXPECT_EQ(0, DosFindClose(innerHandle));

    // The outer search gives each of its other two entries once, then ends.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(0, DosFindNext(outerHandle, &outer, sizeof outer, &count));
        // Three files match. Two more steps without a repeat therefore mean that each came once,
        // whatever order the directory has.
        EXPECT_FALSE(Lists(seen, outer.achName)) << outer.achName << " again after " << seen;
        size_t length = strlen(seen);
        seen[length] = ' ';
        strcpy(seen + length + 1, outer.achName);
    }
    EXPECT_EQ(kNoMoreFiles, DosFindNext(outerHandle, &outer, sizeof outer, &count));
    EXPECT_EQ(0, DosFindClose(outerHandle));
}

TEST_F(FindTest, InterleavedSearchesKeepTheirOwnPlaces)
{
    FILEFINDBUF a = {}, b = {};
    HDIR first = -1, second = -1;
    uint16_t count = 1;
    ASSERT_EQ(0, DosFindFirst(At("SUB\\*.DAT"), &first, 0, &a, sizeof a, &count, 0));
    ASSERT_EQ(0, DosFindFirst(At("SUB\\*.DAT"), &second, 0, &b, sizeof b, &count, 0));
    // Both searches begin at the same entry, so equal names later on mean equal progress.
    EXPECT_STREQ(a.achName, b.achName);
    char firstName[16];
    strcpy(firstName, a.achName);
    EXPECT_EQ(0, DosFindNext(first, &a, sizeof a, &count));
    EXPECT_STRNE(firstName, a.achName);
    // The first search has already moved to the last entry. With a shared place this call would
    // report the end instead of the second entry.
    EXPECT_EQ(0, DosFindNext(second, &b, sizeof b, &count));
    EXPECT_STREQ(a.achName, b.achName);
    EXPECT_EQ(kNoMoreFiles, DosFindNext(first, &a, sizeof a, &count));
    EXPECT_EQ(kNoMoreFiles, DosFindNext(second, &b, sizeof b, &count));
    EXPECT_EQ(0, DosFindClose(second));
    EXPECT_EQ(0, DosFindClose(first));
}

TEST_F(FindTest, CallsThatSearchOnTheirOwnDoNotDisturbASearch)
{
    FILEFINDBUF found = {};
    HDIR handle = -1;
    uint16_t count = 1;
    ASSERT_EQ(0, DosFindFirst(At("SUB\\*.DAT"), &handle, 0, &found, sizeof found, &count, 0));
    // An 8.3 name takes at most 12 characters and a terminator, so 16 bytes are enough.
    char firstName[16];
    strcpy(firstName, found.achName);
    uint16_t attribute = 0;
    // This query and the volume label query below run between two steps of the open search, which
    // must then go on to its second entry.
    EXPECT_EQ(0, DosQFileMode(At("ONE.TXT"), &attribute, 0));
    uint8_t info[doskit::kFsInfoBufferSize];
    // Drive 3 is C:, and level 2 asks for the label. The call succeeds only if the drive has one.
    EXPECT_EQ(0, DosQFSInfo(3, 2, info, 17));
    EXPECT_EQ(0, DosFindNext(handle, &found, sizeof found, &count));
    EXPECT_STRNE(firstName, found.achName);
    // The files are X.DAT and Y.DAT, and their order is left open. Comparing five characters after
    // the first takes in the terminator, so nothing may follow the extension.
    EXPECT_EQ(0, strncmp(found.achName + 1, ".DAT", 5)) << found.achName;
    EXPECT_EQ(kNoMoreFiles, DosFindNext(handle, &found, sizeof found, &count));
    EXPECT_EQ(0, DosFindClose(handle));
}

// DOS finds a device name in any folder that exists, whatever the search
// attribute and the name's extension; a folder that does not exist is still
// "path not found", and a pattern never matches a device.
TEST_F(FindTest, DeviceNamesAreFoundInEveryFolder)
{
    struct Case {
        const char *pattern;
        uint16_t attribute;
        uint16_t result;
        const char *name;
    };
    // A found device comes back under its bare name in capitals: "nul.txt" gives NUL and "PRN.TXT"
    // gives PRN. A null name means that the search has to fail.
    const Case cases[] = {
        {"C:\\K_FIND\\NUL", 0, 0, "NUL"},
        {"C:\\NUL", 0, 0, "NUL"},
        {"C:\\K_FIND\\SUB\\PRN.TXT", 0, 0, "PRN"},
        {"C:\\K_FIND\\nul.txt", doskit::kAttrHidden | doskit::kAttrDirectory, 0, "NUL"},
        {"C:\\K_FIND\\CON", 0, 0, "CON"},
        {"C:\\K_FIND\\NODIR\\NUL", 0, doskit::kPathNotFound, nullptr},
        {"C:\\K_FIND\\NU?", 0, doskit::kNoMoreFiles, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        FILEFINDBUF found = {};
        HDIR handle = -1;
        uint16_t count = 1;
        uint16_t result = DosFindFirst(c.pattern, &handle, c.attribute, &found, sizeof found, &count, 0);
        // For a pattern without a match, kNoMoreFiles in the table stands for either of two
        // errors, since targets may answer "file not found" as well.
        if (c.name == nullptr && c.result == doskit::kNoMoreFiles) {
            EXPECT_TRUE(result == doskit::kFileNotFound || result == doskit::kNoMoreFiles) << result;
        } else {
            EXPECT_EQ(c.result, result);
        }
        if (c.name != nullptr) {
            EXPECT_STREQ(c.name, found.achName);
            // The attribute is the device bit alone, whatever was asked for. The size is 0, and
            // the device is the only entry of its search.
            EXPECT_EQ(doskit::kAttrDevice, found.attrFile);
            EXPECT_EQ(0u, found.cbFile);
            EXPECT_EQ(doskit::kNoMoreFiles, DosFindNext(handle, &found, sizeof found, &count));
        }
        EXPECT_EQ(0, DosFindClose(handle));
    }
    uint16_t attribute = 0;
    // Asking for the mode by name has to agree with what the search reported.
    EXPECT_EQ(0, DosQFileMode(At("NUL"), &attribute, 0));
    EXPECT_EQ(doskit::kAttrDevice, attribute);
}

TEST_F(FindTest, PatternsThatMatchNothing)
{
    struct Case {
        const char *pattern;
        uint16_t result; // 0: no match, 2 or 18
    };
    const Case cases[] = {
        {"C:\\K_FIND\\*.XYZ", 0},
        {"C:\\K_FIND\\NONE.TXT", 0},
        {"C:\\K_FIND\\NODIR\\*.*", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        FILEFINDBUF found = {};
        // 99 is neither the expected 0 nor a handle the test opened, so it shows whether the
        // failed call sets the handle.
        HDIR handle = 99;
        uint16_t count = 1;
        uint16_t result = DosFindFirst(c.pattern, &handle, 0, &found, sizeof found, &count, 0);
        // A 0 in the table does not mean success: either of the two "no match" errors will do. A
        // missing directory has to give exactly 3.
        if (c.result == 0) {
            EXPECT_TRUE(result == 2 || result == kNoMoreFiles) << result;
        } else {
            EXPECT_EQ(c.result, result);
        }
        // A failed search leaves 0 in the handle, and closing 0 succeeds, so callers may close
        // without looking at the result first.
        EXPECT_EQ(0, handle);
        EXPECT_EQ(0, DosFindClose(handle));
    }
}

} // namespace
