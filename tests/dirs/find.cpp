// DirSearch over files made on C:\DIR_FIND: what each kind of search finds, the
// entries it fills, and the kernel search slots it takes and gives back.
#include <gtest/gtest.h>

#include "dirs/DirWalker.h"
#include "kernel/DosCalls.h"
#include "platform/crt.h"
#include "support/FailingAllocator.h"
#include "support/ScratchFiles.h"
#include "support/Target.h"

namespace {

using doskit_test::MakeDir;
using doskit_test::WriteFile;


// Every name a search gives, sorted and joined by blanks: "A.TXT B.EXE".
struct Names {
    // Empty until Collect has run to its end, so a search that finds nothing compares equal to "".
    char text[160] = {};

    // Runs the search until it gives no more, which also ends it. The names are sorted because the
    // kernel's order differs between systems. It returns void because the ASSERT macros need that;
    // a failed one leaves only this method, and the calling test goes on.
    void Collect(DirSearch &search, DirEntry &entry, bool wholeDirectory)
    {
        const int kMost = 16;
        char names[kMost][13];
        int n = 0;
        for (bool more = search.FindFirst(entry, wholeDirectory); more; more = search.FindNext(entry)) {
            ASSERT_LT(n, kMost);
            // Twelve characters of an 8.3 name and the terminator fill a row of 13, so a longer
            // name must be stopped before the copy.
            ASSERT_LT(entry.Name().Length(), 13);
            strcpy(names[n++], entry.Name().Text());
        }
        // An insertion sort by character code. The period comes before the letters, so "." and
        // ".." lead the list and "B.EXE" stands before "BIG.DAT".
        for (int i = 1; i < n; ++i)
            for (int j = i; j > 0 && strcmp(names[j - 1], names[j]) > 0; --j) {
                char swap[13];
                strcpy(swap, names[j]);
                strcpy(names[j], names[j - 1]);
                strcpy(names[j - 1], swap);
            }
        // The next write position, kept on the terminator of what has been joined so far, so the
        // following blank or name overwrites it. "A.TXT" and "B.EXE" take it from 0 to 5, 6 and
        // 11.
        size_t at = 0;
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                text[at++] = ' ';
            strcpy(text + at, names[i]);
            at += strlen(names[i]);
        }
        // Needed when no name was found, as the loop then wrote no terminator.
        text[at] = 0;
    }
};

// Writes zero bytes in whole blocks of 1000, so the size is rounded up: 70000 takes exactly 70
// writes, while 70500 would give 71000 bytes. Gives 0 or the first error of opening or writing.
uint16_t WriteBigFile(const char *path, uint32_t size)
{
    // Static to keep the block off the stack; this also makes it all zeros.
    static char block[1000];
    HFILE handle = -1;
    uint16_t action = 0;
    uint16_t result = DosOpen(path, &handle, &action, 0, 0, doskit::kCreateOrReplace, doskit::kAccessWrite | doskit::kShareDenyNone, 0);
    if (result != 0)
        return result;
    for (uint32_t written = 0; written < size && result == 0; written += sizeof block) {
        uint16_t done = 0;
        result = DosWrite(handle, block, sizeof block, &done);
    }
    // Reached after a failed write too, so the handle is not lost; the write's error is what the
    // caller gets.
    DosClose(handle);
    return result;
}

// C:\DIR_FIND holds FIND.EXE, B.EXE, A.TXT, a 70,000-byte BIG.DAT and a
// directory SUB.EXE, whose name matches *.EXE.
class DirFindTest : public ::testing::Test {
protected:
    // Made once for all the tests; each leaves the tree as it found it.
    static void MakeFiles()
    {
        // The directories must come before what goes into them. A failed ASSERT ends only this
        // function, not the SetUp that called it.
        ASSERT_EQ(0, MakeDir("C:\\DIR_FIND"));
        ASSERT_EQ(0, WriteFile("C:\\DIR_FIND\\FIND.EXE", "find"));
        ASSERT_EQ(0, WriteFile("C:\\DIR_FIND\\B.EXE", "b"));
        ASSERT_EQ(0, WriteFile("C:\\DIR_FIND\\A.TXT", "a"));
        ASSERT_EQ(0, WriteBigFile("C:\\DIR_FIND\\BIG.DAT", 70000));
        ASSERT_EQ(0, MakeDir("C:\\DIR_FIND\\SUB.EXE"));
    }

    void SetUp() override
    {
        // Shared by all tests of the fixture. It is set before the files are made, so a failed
        // attempt is not repeated by the next test.
        static bool made = false;
        if (!made) {
            made = true;
            MakeFiles();
        }
        // The tests compare absolute slot counts, so each must start with none taken.
        ASSERT_EQ(0, doskit_test::SearchSlotsInUse());
    }
    void TearDown() override
    {
        // EXPECT and not ASSERT, so that the change back to the root below happens even when a
        // slot was left open.
        EXPECT_EQ(0, doskit_test::SearchSlotsInUse()) << "a search was left open";
        DosChDir("C:\\", 0);
    }
};

TEST_F(DirFindTest, WhatEachSearchFinds)
{
    struct Case {
        const char *path;
        uint16_t attributes;
        bool wholeDirectory;
        const char *names;
    } cases[] = {
        // A pattern search seeks files only, whatever the attribute word says.
        {"C:\\DIR_FIND\\*.EXE", 0x0000, false, "B.EXE FIND.EXE"},
        {"C:\\DIR_FIND\\*.EXE", 0x0010, false, "B.EXE FIND.EXE"},
        {"C:\\DIR_FIND\\*.EXE", 0x1010, false, "B.EXE FIND.EXE"},
        {"C:\\DIR_FIND\\FIND.EXE", 0x0010, false, "FIND.EXE"},
        {"C:\\DIR_FIND\\*.BAT", 0x0010, false, ""},
        // A whole-directory search ignores the pattern; directories only with 0x0010.
        {"C:\\DIR_FIND\\*.EXE", 0x0000, true, "A.TXT B.EXE BIG.DAT FIND.EXE"},
        {"C:\\DIR_FIND\\*.EXE", 0x0010, true, ". .. A.TXT B.EXE BIG.DAT FIND.EXE SUB.EXE"},
        {"C:\\DIR_FIND\\*.EXE", 0x0710, true, ". .. A.TXT B.EXE BIG.DAT FIND.EXE SUB.EXE"},
        {"C:\\DIR_FIND\\", 0x0010, true, ". .. A.TXT B.EXE BIG.DAT FIND.EXE SUB.EXE"},
        {"C:\\DIR_FIND\\SUB.EXE\\*.*", 0x0010, false, ""},
        {"C:\\DIR_FIND\\SUB.EXE\\*.*", 0x0010, true, ". .."},
        {"C:\\NOWHERE\\*.*", 0x0010, true, ""},
        {"Q:\\*.*", 0x0010, true, ""},
        {"", 0x0010, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        SCOPED_TRACE(c.attributes);
        SCOPED_TRACE(c.wholeDirectory);
        // A new search and a new entry for each case, so nothing carries over from the row before.
        DirSearch search(STRING(c.path), c.attributes);
        DirEntry entry;
        Names names;
        names.Collect(search, entry, c.wholeDirectory);
        EXPECT_STREQ(c.names, names.text);
        // The search object still exists here, so the slot was given back by reaching the end or
        // by failing to open, not by the destructor.
        EXPECT_EQ(0, doskit_test::SearchSlotsInUse());
    }
}

TEST_F(DirFindTest, EntryTextsAndFindData)
{
    DirSearch search(STRING("C:\\DIR_FIND\\*.*"), 0);
    DirEntry entry;
    // The checks on the two files stand inside the loop; without these flags a search that never
    // met the files would pass.
    bool sawFind = false, sawBig = false;
    for (bool more = search.FindFirst(entry, false); more; more = search.FindNext(entry)) {
        if (entry.Name() == "FIND.EXE") {
            sawFind = true;
            EXPECT_STREQ("C:\\DIR_FIND\\FIND.EXE", entry.FullPath().Text());
            EXPECT_EQ(4u, entry.Size());
            EXPECT_EQ(0u, entry.Attributes() & 0x10);
        }
        if (entry.Name() == "BIG.DAT") {
            sawBig = true;
            // More than 16 bits can hold: a size cut short would read 4464.
            EXPECT_EQ(70000u, entry.Size());
        }
        // Date and time are the entry's copies of the find data's.
        EXPECT_EQ(entry.WriteDate(), entry.Date().word);
        EXPECT_EQ(entry.WriteTime(), entry.Time().word);
        // The files were stamped by the machine's clock when the fixture made them, so the test
        // needs a clock set to 2020 or later.
        EXPECT_GE(entry.Date().Year(), 2020);
        EXPECT_GE(entry.Date().Month(), 1);
    }
    EXPECT_TRUE(sawFind);
    EXPECT_TRUE(sawBig);
}

TEST_F(DirFindTest, PathWithoutDirectorySearchesTheCurrentOne)
{
    ASSERT_EQ(0, DosChDir("C:\\DIR_FIND", 0));
    DirSearch search(STRING("FIND.*"), 0);
    DirEntry entry;
    ASSERT_TRUE(search.FindFirst(entry, false));
    EXPECT_STREQ("FIND.EXE", entry.Name().Text());
    // The path given had no directory, so none is made up from the current one.
    EXPECT_STREQ("FIND.EXE", entry.FullPath().Text());

    Names names;
    // The same object, whose first search is still open, now lists the whole directory and no
    // longer looks at its pattern FIND.*.
    names.Collect(search, entry, true);
    EXPECT_STREQ("A.TXT B.EXE BIG.DAT FIND.EXE", names.text);

    // A drive without a directory: "C:FIND.*", and "C:*.*" for the whole directory.
    DirSearch onDrive(STRING("C:FIND.*"), 0);
    ASSERT_TRUE(onDrive.FindFirst(entry, false));
    // No backslash after the colon: "C:\FIND.EXE" would name a file in the root, not in the
    // drive's current directory.
    EXPECT_STREQ("C:FIND.EXE", entry.FullPath().Text());
    names.Collect(onDrive, entry, true);
    EXPECT_STREQ("A.TXT B.EXE BIG.DAT FIND.EXE", names.text);
}

TEST_F(DirFindTest, FindFirstEndsTheOpenSearchFirst)
{
    DirSearch search(STRING("C:\\DIR_FIND\\*.*"), 0x0010);
    DirEntry entry;
    ASSERT_TRUE(search.FindFirst(entry, false));
    ASSERT_TRUE(search.FindFirst(entry, true));
    // Two searches were begun; a count of 2 would mean that the first one's slot was lost.
    EXPECT_EQ(1, doskit_test::SearchSlotsInUse());
    // The new search starts from the beginning.
    Names names;
    // Collect calls FindFirst a third time. The full list, from the dot entries on, shows that no
    // position is kept from the searches before.
    names.Collect(search, entry, true);
    EXPECT_STREQ(". .. A.TXT B.EXE BIG.DAT FIND.EXE SUB.EXE", names.text);
}

TEST_F(DirFindTest, FailedFindFirstGivesItsSlotBackAndKeepsTheEntry)
{
    DirSearch outer(STRING("C:\\DIR_FIND\\*.*"), 0);
    DirEntry first;
    ASSERT_TRUE(outer.FindFirst(first, false));

    DirEntry entry;
    DirSearch found(STRING("C:\\DIR_FIND\\FIND.EXE"), 0);
    ASSERT_TRUE(found.FindFirst(entry, false));
    EXPECT_EQ(2, doskit_test::SearchSlotsInUse());
    // Reaching the end gives the slot back, so only the outer search still holds one when the next
    // search fails.
    ASSERT_FALSE(found.FindNext(entry));
    FDATE date = entry.Date();

    DirSearch missing(STRING("C:\\NOWHERE\\*.*"), 0);
    EXPECT_FALSE(missing.FindFirst(entry, false));
    EXPECT_EQ(1, doskit_test::SearchSlotsInUse());
    // The directory is the failed search's, the rest the last result's.
    EXPECT_STREQ("FIND.EXE", entry.Name().Text());
    EXPECT_STREQ("C:\\NOWHERE\\FIND.EXE", entry.FullPath().Text());
    EXPECT_EQ(date.word, entry.Date().word);
    EXPECT_FALSE(missing.FindNext(entry));

    // The search below goes on where it was.
    int more = 1;
    while (outer.FindNext(first))
        ++more;
    EXPECT_EQ(4, more);
    EXPECT_EQ(0, doskit_test::SearchSlotsInUse());
}

TEST_F(DirFindTest, FindNextWithoutAnOpenSearchTouchesNoSlot)
{
    // The two states without an open search: one never begun, one that ran to its end.
    DirSearch idle(STRING("C:\\DIR_FIND\\*.EXE"), 0);
    DirSearch ended(STRING("C:\\DIR_FIND\\FIND.EXE"), 0);
    DirEntry entry;
    ASSERT_TRUE(ended.FindFirst(entry, false));
    ASSERT_FALSE(ended.FindNext(entry));

    // A search of the caller's own, opened after: neither object may end it.
    FILEFINDBUF record = FILEFINDBUF();
    HDIR handle = -1;
    uint16_t count = 1;
    ASSERT_EQ(0, DosFindFirst("C:\\DIR_FIND\\*.*", &handle, 0, &record, sizeof record, &count, 0));
    // The first slot has handle 0. An object that kept 0 as its mark for "no search" would step or
    // close this one.
    EXPECT_EQ(0, handle);
    // Twice, as the first refused call must not leave the objects in a state where the second one
    // reaches the kernel.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(idle.FindNext(entry));
        EXPECT_FALSE(ended.FindNext(entry));
    }
    EXPECT_STREQ("FIND.EXE", entry.Name().Text());
    EXPECT_EQ(1, doskit_test::SearchSlotsInUse());
    // The caller's search still goes on, so its slot was not closed in between.
    EXPECT_EQ(0, DosFindNext(handle, &record, sizeof record, &count));
    DosFindClose(handle);
}

TEST_F(DirFindTest, DestroyingEndsTheSearchThroughTheBaseToo)
{
    {
        DirSearch search(STRING("C:\\DIR_FIND\\*.*"), 0);
        DirEntry entry;
        ASSERT_TRUE(search.FindFirst(entry, false));
        // The search is left unfinished on purpose, so only the destructor can give the slot back.
        EXPECT_EQ(1, doskit_test::SearchSlotsInUse());
    }
    EXPECT_EQ(0, doskit_test::SearchSlotsInUse());

    DirSearch *walker = new DirWalker(STRING("C:\\DIR_FIND\\*.*"), 0, nullptr);
    ASSERT_NE(nullptr, walker);
    DirEntry entry;
    ASSERT_TRUE(walker->FindFirst(entry, true));
    EXPECT_EQ(1, doskit_test::SearchSlotsInUse());
    // Deleting through a DirSearch pointer is well defined only because the base's destructor is
    // virtual; the walker's open search must end on this path as well.
    delete walker;
    EXPECT_EQ(0, doskit_test::SearchSlotsInUse());
}

// Memory running out at one allocation or from one on: whatever a search
// gives as found is one of the directory's entries, with its name and its
// whole path; an entry whose texts could not be made is not found, and the
// search says it ran out of memory.
TEST_F(DirFindTest, MemoryRunningOutGivesNoEntryWithoutItsName)
{
    // The seven entries a full listing with 0x0010 gives; the count checked after the loop rests
    // on this list.
    const char *const names[] = {".", "..", "A.TXT", "B.EXE", "BIG.DAT", "FIND.EXE", "SUB.EXE"};
    for (int once = 0; once < 2; ++once) {
        for (int succeedFirst = 0; succeedFirst < 40; ++succeedFirst) {
            SCOPED_TRACE(testing::Message() << (once ? "only allocation " : "allocations from ")
                                            << succeedFirst << " failing");
            // Search and entry are made before the failures are switched on, so these fall on
            // FindFirst and FindNext and not on the constructors.
            DirSearch search(STRING("C:\\DIR_FIND\\*.*"), 0x0010);
            DirEntry entry;
            doskit_test::FailOneAllocationAfter(once ? succeedFirst : -1);
            if (!once)
                doskit_test::FailAllocationsAfter(succeedFirst);
            int found = 0;
            for (bool more = search.FindFirst(entry, true); more; more = search.FindNext(entry)) {
                ++found;
                const char *name = entry.Name().Text();
                bool known = false;
                for (const char *expected : names)
                    known = known || (name != nullptr && strcmp(name, expected) == 0);
                EXPECT_TRUE(known) << (name != nullptr ? name : "(no text)");
                const char *full = entry.FullPath().Text();
                // The comparisons below would read through a null pointer if either text were
                // missing.
                ASSERT_TRUE(full != nullptr && name != nullptr);
                EXPECT_EQ(0, strncmp(full, "C:\\DIR_FIND\\", 12)) << full;
                // "C:\DIR_FIND\" is 12 characters long, so what follows must be exactly the name,
                // neither cut short nor left over from an earlier entry.
                EXPECT_STREQ(name, full + 12);
            }
            // The next round builds its trace message, search and entry anew and needs memory for
            // them.
            doskit_test::StopFailingAllocations();
            // A listing cut short says why.
            if (found < 7) {
                // With all seven found the flag is not checked, since the failing allocation may
                // lie beyond those the search made.
                EXPECT_TRUE(search.RanOutOfMemory()) << found << " entries";
            }
        }
    }
}

TEST_F(DirFindTest, HiddenFilesOnlyWithTheHiddenBit)
{
    SKIP_WHERE_DOS_DEPARTS(HiddenEntriesListed);
    ASSERT_EQ(0, MakeDir("C:\\DIR_FIND\\H"));
    ASSERT_EQ(0, WriteFile("C:\\DIR_FIND\\H\\SHOWN.TXT", "s"));
    ASSERT_EQ(0, WriteFile("C:\\DIR_FIND\\H\\HIDDEN.TXT", "h"));
    ASSERT_EQ(0, DosSetFileMode("C:\\DIR_FIND\\H\\HIDDEN.TXT", doskit::kAttrHidden, 0));
    // The bit 0x0002 alone decides about HIDDEN.TXT, in both kinds of search. The word 0x0012
    // joins it with 0x0010, which adds the dot entries.
    struct Case {
        uint16_t attributes;
        bool wholeDirectory;
        const char *names;
    } cases[] = {
        {0x0000, false, "SHOWN.TXT"},
        {0x0002, false, "HIDDEN.TXT SHOWN.TXT"},
        {0x0010, true, ". .. SHOWN.TXT"},
        {0x0012, true, ". .. HIDDEN.TXT SHOWN.TXT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.attributes);
        DirSearch search(STRING("C:\\DIR_FIND\\H\\*.TXT"), c.attributes);
        DirEntry entry;
        Names names;
        names.Collect(search, entry, c.wholeDirectory);
        EXPECT_STREQ(c.names, names.text);
    }
    DosSetFileMode("C:\\DIR_FIND\\H\\HIDDEN.TXT", 0, 0);
}

TEST_F(DirFindTest, LastErrorTellsWhyASearchGaveNothing)
{
    // The error tells how far the path was good: no such drive, no such directory, or a good
    // directory without a matching file. SUB.EXE exists but counts as no match, since a pattern
    // search takes files only.
    struct Case {
        const char *path;
        bool wholeDirectory;
        uint16_t first;  // after FindFirst
    } cases[] = {
        {"C:\\DIR_FIND\\FIND.EXE", false, 0},
        {"C:\\DIR_FIND\\*.BAT", false, doskit::kNoMoreFiles},
        {"C:\\DIR_FIND\\NOPE.TXT", false, doskit::kNoMoreFiles},
        {"C:\\DIR_FIND\\SUB.EXE", false, doskit::kNoMoreFiles},
        {"C:\\DIR_FIND\\SUB.EXE\\*.*", false, doskit::kNoMoreFiles},
        {"C:\\NOWHERE\\*.*", false, doskit::kPathNotFound},
        {"C:\\NOWHERE\\*.*", true, doskit::kPathNotFound},
        {"C:\\DIR_FIND\\NOWHERE\\X.TXT", false, doskit::kPathNotFound},
        {"Q:\\*.*", false, doskit::kInvalidDrive},
        {"Q:\\SUB\\*.*", true, doskit::kInvalidDrive},
        {"q:*.*", false, doskit::kInvalidDrive},
        {"Q:\\", false, doskit::kInvalidDrive},  // DOSBox: no more files, the name being empty
        {"Q:NAME.TXT", false, doskit::kInvalidDrive},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        SCOPED_TRACE(c.wholeDirectory);
        DirSearch search(STRING(c.path), 0);
        DirEntry entry;
        // Before any search there is no error to tell.
        EXPECT_EQ(0, search.LastError());
        bool found = search.FindFirst(entry, c.wholeDirectory);
        EXPECT_EQ(c.first == 0, found);
        EXPECT_EQ(c.first, search.LastError());
        // For a search that never opened the body is not entered, but FindNext is still called
        // once and must leave the reason standing: kPathNotFound must not turn into kNoMoreFiles.
        while (search.FindNext(entry))
            EXPECT_EQ(0, search.LastError());
        // The end of the entries, or nothing at all when the search never opened.
        EXPECT_EQ(found ? doskit::kNoMoreFiles : c.first, search.LastError());
    }
}

} // namespace
