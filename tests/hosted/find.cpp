// Find first and find next: state in the record, stale and foreign records,
// attribute filtering, "." and "..", many searches at once.
#include "ChildProcess.h"
#include "HostedFixture.h"

#include "platform/hosted/view/ShortNames.h"

#include <functional>
#include <map>
#include <set>
#include <vector>
#include <string.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

using namespace doskit;
using doskit_test::HostedDos;

namespace {

class Find : public HostedDos {
protected:
    void SetUp() override
    {
        HostedDos::SetUp();
        dos::SetTransferAddress(&record_);
    }

    std::string Name() const { return record_.name; }

    // Dates the host folders back, as folders made well before they are
    // listed: a folder changed just before it is read is read again at its
    // next check, and never watched.
    void Settle(char drive, std::initializer_list<const char *> folders)
    {
        struct timespec past[2];
        clock_gettime(CLOCK_REALTIME, &past[0]);
        past[0].tv_sec -= 2;
        past[0].tv_nsec = 250000000;
        past[1] = past[0];
        for (const char *folder : folders)
            ASSERT_EQ(utimensat(AT_FDCWD, Host(drive, folder).c_str(), past, 0), 0) << folder;
    }

    // Every name a search gives, in order, "|"-separated.
    std::string All(const char *pattern, uint16_t attributes)
    {
        std::string names;
        for (dos::Registers r = dos::FindFirst(pattern, attributes); !r.carry; r = dos::FindNext())
            names += Name() + "|";
        return names;
    }

    dos::FindRecord record_;
};

TEST_F(Find, AttributesChooseWhatIsShown)
{
    MakeHostFile('C', "PLAIN.TXT");
    MakeHostFile('C', "HIDDEN.TXT");
    MakeHostFile('C', "SYSTEM.SYS");
    MakeHostFile('C', "RO.TXT");
    MakeHostFolder('C', "DIR");
    ASSERT_FALSE(dos::SetAttributes("C:\\HIDDEN.TXT", 0x02).carry);
    ASSERT_FALSE(dos::SetAttributes("C:\\SYSTEM.SYS", 0x04).carry);
    ASSERT_FALSE(dos::SetAttributes("C:\\RO.TXT", 0x01).carry);
    struct Case {
        uint16_t attributes;
        std::set<std::string> names;
    };
    const Case cases[] = {
        {0x00, {"PLAIN.TXT", "RO.TXT"}},
        {0x02, {"PLAIN.TXT", "RO.TXT", "HIDDEN.TXT"}},
        {0x04, {"PLAIN.TXT", "RO.TXT", "SYSTEM.SYS"}},
        {0x10, {"PLAIN.TXT", "RO.TXT", "DIR"}},
        {0x16, {"PLAIN.TXT", "RO.TXT", "HIDDEN.TXT", "SYSTEM.SYS", "DIR"}},
        {0x08, {"HOSTTEST"}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.attributes);
        std::set<std::string> names;
        for (dos::Registers r = dos::FindFirst("C:\\*.*", test.attributes); !r.carry; r = dos::FindNext())
            names.insert(Name());
        EXPECT_EQ(names, test.names);
    }
    ASSERT_FALSE(dos::FindFirst("C:\\RO.TXT", 0).carry);
    EXPECT_EQ(record_.attribute, kAttrReadOnly) << "4301h sets exactly the bits given";
    EXPECT_EQ(dos::FindFirst("C:\\HIDDEN.TXT", 0).ax, kNoMoreFiles);
    EXPECT_EQ(dos::FindFirst("C:\\DIR", 0).ax, kNoMoreFiles);
}

TEST_F(Find, WildcardsMatchAsDosMatches)
{
    for (const char *name : {"A.TXT", "AB.TXT", "ABC.DOC", "NOEXT", "B.T"})
        MakeHostFile('C', std::string("W/") + name);
    struct Case {
        const char *pattern;
        std::set<std::string> names;
    };
    const Case cases[] = {
        {"*.*", {"A.TXT", "AB.TXT", "ABC.DOC", "NOEXT", "B.T"}},
        {"*", {"NOEXT"}},
        {"A?.TXT", {"A.TXT", "AB.TXT"}},
        {"A*.*", {"A.TXT", "AB.TXT", "ABC.DOC"}},
        {"*.T*", {"A.TXT", "AB.TXT", "B.T"}},
        {"*.T", {"B.T"}},
        {"AB*Z.TXT", {"AB.TXT"}},  // what follows a '*' is ignored
        {"Q*.*", {}},
        {"a.txt", {"A.TXT"}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.pattern);
        std::set<std::string> names;
        std::string pattern = std::string("C:\\W\\") + test.pattern;
        for (dos::Registers r = dos::FindFirst(pattern.c_str(), 0); !r.carry; r = dos::FindNext())
            names.insert(Name());
        EXPECT_EQ(names, test.names);
    }
    EXPECT_EQ(dos::FindFirst("C:\\W\\Q*.*", 0).ax, kNoMoreFiles);
    EXPECT_EQ(dos::FindFirst("C:\\NONE\\*.*", 0).ax, kPathNotFound);
    EXPECT_EQ(dos::FindFirst("Z:\\*.*", 0).ax, kPathNotFound);
}

TEST_F(Find, SubfoldersListDotsAndTheRootDoesNot)
{
    MakeHostFile('C', "SUB/F.TXT", "12345");
    EXPECT_EQ(All("C:\\*.*", 0x10), "SUB|");
    EXPECT_EQ(All("C:\\SUB\\*.*", 0x10), ".|..|F.TXT|");
    EXPECT_EQ(All("C:\\SUB\\*.*", 0x00), "F.TXT|");
    ASSERT_FALSE(dos::FindFirst("C:\\SUB\\*.*", kAttrDirectory).carry);
    EXPECT_EQ(record_.attribute, kAttrDirectory);
    ASSERT_FALSE(dos::FindFirst("C:\\SUB\\F.TXT", 0).carry);
    EXPECT_EQ(uint32_t(record_.size), 5u) << "the size";
    EXPECT_EQ(record_.attribute, kAttrArchive) << "a host file without kept attributes is archive";
}

// A caller that keeps only subfolders (the tree walker) gets the first entry
// DOS would give, "." or ".." among them, so that a search finds something
// exactly when it does on DOS; after it no file and no dot.
TEST_F(Find, ACallerOfSubfoldersGetsTheFirstEntryAndThenOnlySubfolders)
{
    MakeHostFile('C', "P/F.TXT");
    MakeHostFolder('C', "P/SUB");
    MakeHostFile('C', "LEAF/G.TXT");
    MakeHostFile('C', "HID/H.TXT");
    ASSERT_FALSE(dos::SetAttributes("C:\\HID", kAttrHidden).carry);
    const uint16_t kSubfolders = kAttrDirectory | dos::kFindFoldersOnly;
    struct Case {
        const char *pattern;
        uint16_t attributes;
        const char *expected;
    } cases[] = {
        {"C:\\P\\*.*", kSubfolders, ".|SUB|"},
        {"C:\\LEAF\\*.*", kSubfolders, ".|"},
        {"C:\\HID\\*.*", kSubfolders, "..|"},
        {"C:\\HID\\*.*", kSubfolders | kAttrHidden, ".|"},
        {"C:\\P\\*.*", kAttrDirectory, ".|..|F.TXT|SUB|"},
    };
    for (const Case &test : cases)
        EXPECT_EQ(All(test.pattern, test.attributes), test.expected) << test.pattern << " " << test.attributes;
}

TEST_F(Find, InterleavedSearchesKeepTheirOwnPlace)
{
    for (const char *name : {"ONE/A1", "ONE/A2", "ONE/A3", "TWO/B1", "TWO/B2"})
        MakeHostFile('C', name);
    dos::FindRecord other;
    std::set<std::string> first, second;
    ASSERT_FALSE(dos::FindFirst("C:\\ONE\\*.*", 0).carry);
    first.insert(Name());
    dos::SetTransferAddress(&other);
    ASSERT_FALSE(dos::FindFirst("C:\\TWO\\*.*", 0).carry);
    second.insert(other.name);
    // A copy of a record goes on from where the copy was made.
    dos::FindRecord copy = record_;
    for (;;) {
        dos::SetTransferAddress(&record_);
        bool moreFirst = !dos::FindNext().carry;
        if (moreFirst)
            first.insert(Name());
        dos::SetTransferAddress(&other);
        bool moreSecond = !dos::FindNext().carry;
        if (moreSecond)
            second.insert(other.name);
        if (!moreFirst && !moreSecond)
            break;
    }
    EXPECT_EQ(first, (std::set<std::string>{"A1", "A2", "A3"}));
    EXPECT_EQ(second, (std::set<std::string>{"B1", "B2"}));
    dos::SetTransferAddress(&copy);
    int rest = 0;
    while (!dos::FindNext().carry)
        ++rest;
    EXPECT_EQ(rest, 2);
}

TEST_F(Find, StaleAndForeignRecordsGiveNoMoreFiles)
{
    for (int i = 0; i < 3; ++i)
        MakeHostFile('C', "S/F" + std::to_string(i));
    // Never filled: zeros, and bytes of every value.
    memset(&record_, 0, sizeof record_);
    EXPECT_EQ(dos::FindNext().ax, kNoMoreFiles);
    for (int fill : {0xFF, 0x41, 0x00}) {
        SCOPED_TRACE(fill);
        memset(&record_, fill, sizeof record_);
        record_.reserved[0] = 'd';
        record_.reserved[1] = 'k';
        EXPECT_EQ(dos::FindNext().ax, kNoMoreFiles);
    }
    // A real record, then tampered with: another slot, generation or position.
    struct Tamper {
        size_t offset;
        uint8_t value;
    };
    for (Tamper tamper : {Tamper{2, 0x7F}, Tamper{3, 0xFF}, Tamper{4, 0x55}, Tamper{9, 0xFF}, Tamper{11, 0x80}}) {
        SCOPED_TRACE(tamper.offset);
        ASSERT_FALSE(dos::FindFirst("C:\\S\\*.*", 0).carry);
        record_.reserved[tamper.offset] ^= tamper.value;
        EXPECT_EQ(dos::FindNext().ax, kNoMoreFiles);
        EXPECT_EQ(dos::FindNext().ax, kNoMoreFiles) << "and stays so";
    }
    // A record whose search ended gives 18 again and again.
    ASSERT_FALSE(dos::FindFirst("C:\\S\\F0", 0).carry);
    EXPECT_EQ(dos::FindNext().ax, kNoMoreFiles);
    EXPECT_EQ(dos::FindNext().ax, kNoMoreFiles);
    // After a reset every old record is stale.
    ASSERT_FALSE(dos::FindFirst("C:\\S\\*.*", 0).carry);
    dos::FindRecord kept = record_;
    ResetHostDos();
    ASSERT_TRUE(SetDrives(("C=" + Host('C')).c_str()));
    dos::SetTransferAddress(&kept);
    EXPECT_EQ(dos::FindNext().ax, kNoMoreFiles);
}

// A search whose drive is unmapped, mapped anew or replaced with the whole
// table ends there; a search on another drive goes on.
TEST_F(Find, ASearchEndsWithItsDrive)
{
    for (int i = 0; i < 3; ++i) {
        MakeHostFile('C', "F" + std::to_string(i));
        MakeHostFile('A', "F" + std::to_string(i));
    }
    dos::FindRecord other;
    dos::SetTransferAddress(&other);
    ASSERT_FALSE(dos::FindFirst("A:\\*.*", 0).carry);
    const char *const changes[] = {"unmap", "map", "table"};
    for (const char *change : changes) {
        SCOPED_TRACE(change);
        dos::SetTransferAddress(&record_);
        ASSERT_FALSE(dos::FindFirst("C:\\*.*", 0).carry);
        if (strcmp(change, "unmap") == 0) {
            ASSERT_TRUE(UnmapDrive('C'));
            ASSERT_TRUE(MapDrive('C', Host('C').c_str(), DriveKind::Fixed, nullptr));
        } else if (strcmp(change, "map") == 0) {
            ASSERT_TRUE(MapDrive('C', Host('C').c_str(), DriveKind::Fixed, nullptr));
        } else {
            ASSERT_TRUE(SetDrives(table_.c_str()));
            dos::SetTransferAddress(&other);
            EXPECT_EQ(dos::FindNext().ax, kNoMoreFiles) << "every drive was replaced";
            dos::SetTransferAddress(&record_);
        }
        EXPECT_EQ(dos::FindNext().ax, kNoMoreFiles);
        if (strcmp(change, "table") != 0) {
            dos::SetTransferAddress(&other);
            EXPECT_FALSE(dos::FindNext().carry) << "the search on A: goes on";
        }
    }
}

TEST_F(Find, ManySearchesAtOnceTheOldestDroppedFirst)
{
    for (int i = 0; i < 3; ++i)
        MakeHostFile('C', "M/F" + std::to_string(i));
    const int count = 300;
    std::vector<dos::FindRecord> records(count);
    for (auto &record : records) {
        dos::SetTransferAddress(&record);
        ASSERT_FALSE(dos::FindFirst("C:\\M\\*.*", 0).carry);
    }
    int alive = 0;
    for (int i = count - 1; i >= 0; --i) {
        dos::SetTransferAddress(&records[i]);
        if (!dos::FindNext().carry)
            ++alive;
        else
            EXPECT_LT(i, count - 100) << "a recent search was dropped";
    }
    EXPECT_GE(alive, 100);
    EXPECT_LT(alive, count);
}

TEST_F(Find, EntriesRemovedDuringASearchAreSkipped)
{
    for (const char *name : {"G/A", "G/B", "G/C"})
        MakeHostFile('C', name);
    std::string first;
    ASSERT_FALSE(dos::FindFirst("C:\\G\\*.*", 0).carry);
    first = Name();
    for (const char *name : {"C:\\G\\A", "C:\\G\\B", "C:\\G\\C"})
        if (first != name + 5)
            dos::DeleteFile(name);
    EXPECT_EQ(dos::FindNext().ax, kNoMoreFiles);
}

// While a search goes on, the host removes two files, makes two new ones and
// a case variant and an alias-spelt name that take the DOS names of entries
// still to come, after each number of records. Each entry that stood
// throughout is given exactly once, a removed one only if it was given before
// it went, a new one at most once (the sizes tell the files apart, whatever
// name each is given under); the next find first sees the folder as it is.
TEST_F(Find, ASearchGivesWhatStoodOnceAndNothingRemoved)
{
    const std::string alias = hosted::AliasOf("longname.text", 1);
    const std::vector<std::pair<std::string, size_t>> standing = {
        {"readme.txt", 3}, {"longname.text", 4}, {"F0.TXT", 10}, {"F1.TXT", 11}, {"F2.TXT", 12}, {"F3.TXT", 13}};
    const std::vector<std::pair<std::string, size_t>> removed = {{"GONE1", 5}, {"GONE2", 6}};
    const std::vector<std::pair<std::string, size_t>> made = {
        {"README.TXT", 20}, {alias, 21}, {"NEW1", 22}, {"NEW2", 23}};
    for (int changeAfter = 0; changeAfter < 8; ++changeAfter) {
        SCOPED_TRACE(changeAfter);
        std::string folder = "V" + std::to_string(changeAfter);
        for (const auto &file : standing)
            MakeHostFile('C', folder + "/" + file.first, std::string(file.second, 's'));
        for (const auto &file : removed)
            MakeHostFile('C', folder + "/" + file.first, std::string(file.second, 'r'));
        std::map<uint32_t, int> sizes; // size => how often given
        std::set<uint32_t> beforeChange;
        int given = 0;
        std::string pattern = "C:\\" + folder + "\\*.*";
        for (dos::Registers r = dos::FindFirst(pattern.c_str(), 0); !r.carry; r = dos::FindNext()) {
            uint32_t size = record_.size;
            ++sizes[size];
            if (given <= changeAfter)
                beforeChange.insert(size);
            if (++given == changeAfter + 1) {
                for (const auto &file : removed)
                    ASSERT_EQ(unlink(Host('C', folder + "/" + file.first).c_str()), 0);
                for (const auto &file : made)
                    MakeHostFile('C', folder + "/" + file.first, std::string(file.second, 'm'));
            }
        }
        for (const auto &file : standing)
            EXPECT_EQ(sizes[file.second], 1) << file.first;
        for (const auto &file : removed)
            EXPECT_EQ(sizes[file.second], beforeChange.count(file.second)) << file.first;
        for (const auto &file : made)
            EXPECT_LE(sizes[file.second], 1) << file.first;

        std::multiset<uint32_t> now, expected;
        for (dos::Registers r = dos::FindFirst(pattern.c_str(), 0); !r.carry; r = dos::FindNext())
            now.insert(uint32_t(record_.size));
        for (const auto &file : standing)
            expected.insert(file.second);
        for (const auto &file : made)
            expected.insert(file.second);
        EXPECT_EQ(now, expected);
    }
}

// A search goes through the folders on its way as they are at its find
// first, whatever an earlier search kept open: a folder the host replaced,
// swapped for a symlink out of the drive or removed, and a drive mapped again
// to another host folder, or to the same one while it was unmapped.
TEST_F(Find, FoldersOnTheWayAreTheOnesOfTheCallsMoment)
{
    struct Case {
        const char *what;
        std::function<void()> change;
        const char *expected; // the names of C:\A\SUB\*.*, or "error N"
    };
    const Case cases[] = {
        {"replaced by another folder",
         [this] {
             ASSERT_EQ(rename(Host('C', "A/SUB").c_str(), Host('C', "A/OLD").c_str()), 0);
             MakeHostFile('C', "A/SUB/NEW.TXT");
         },
         "NEW.TXT|"},
        {"swapped for a symlink out of the drive",
         [this] {
             MakeHostFile('D', "OUT/SECRET.TXT");
             ASSERT_EQ(rename(Host('C', "A/SUB").c_str(), Host('C', "A/OLD").c_str()), 0);
             ASSERT_EQ(symlink(Host('D', "OUT").c_str(), Host('C', "A/SUB").c_str()), 0);
         },
         "error 3"},
        {"removed",
         [this] { ASSERT_EQ(rename(Host('C', "A/SUB").c_str(), Host('C', "A/OLD").c_str()), 0); },
         "error 3"},
        {"drive mapped again elsewhere",
         [this] {
             MakeHostFile('N', "A/SUB/OTHER.TXT");
             ASSERT_TRUE(MapDrive('C', Host('N').c_str(), DriveKind::Fixed, nullptr));
         },
         "OTHER.TXT|"},
        {"drive mapped again to its folder, changed meanwhile",
         [this] {
             ASSERT_TRUE(UnmapDrive('C'));
             ASSERT_EQ(rename(Host('C', "A/SUB").c_str(), Host('C', "A/OLD").c_str()), 0);
             MakeHostFile('C', "A/SUB/THIRD.TXT");
             ASSERT_TRUE(MapDrive('C', Host('C').c_str(), DriveKind::Fixed, nullptr));
         },
         "THIRD.TXT|"},
    };
    // Searched once before the change, and often enough for the host to
    // watch the folders for changes.
    for (const Case &test : cases) {
      for (int before : {1, 4}) {
        SCOPED_TRACE(test.what + std::string(", searched before: ") + std::to_string(before));
        TearDown();
        SetUp();
        MakeHostFile('C', "A/SUB/FIRST.TXT");
        Settle('C', {"", "A", "A/SUB"});
        for (int i = 0; i < before; ++i)
            ASSERT_EQ(All("C:\\A\\SUB\\*.*", 0), "FIRST.TXT|");
        test.change();
        dos::Registers r = dos::FindFirst("C:\\A\\SUB\\*.*", 0);
        std::string got = r.carry ? "error " + std::to_string(r.ax) : "";
        for (; !r.carry; r = dos::FindNext())
            got += Name() + "|";
        EXPECT_EQ(got, test.expected);
      }
    }
}

// A folder searched again and again is watched for changes instead of
// checked by its status: whatever the host did before a call is still seen
// by it, also when a child process made by fork has searched since.
TEST_F(Find, AWatchedFolderShowsEveryChangeMadeBeforeTheCall)
{
    struct Case {
        const char *what;
        std::function<void()> change;
        const char *expected; // C:\W\*.* with folders, each marked "/"
    };
    auto listed = [this] {
        std::string names;
        for (dos::Registers r = dos::FindFirst("C:\\W\\*.*", kAttrDirectory); !r.carry; r = dos::FindNext())
            names += Name() + ((record_.attribute & kAttrDirectory) != 0 ? "/|" : "|");
        return names;
    };
    const Case cases[] = {
        {"a file made", [this] { MakeHostFile('C', "W/NEW.TXT"); }, "./|../|KEEP.TXT|OLD.TXT|SUB/|NEW.TXT|"},
        {"a file removed", [this] { ASSERT_EQ(unlink(Host('C', "W/OLD.TXT").c_str()), 0); }, "./|../|KEEP.TXT|SUB/|"},
        {"a file renamed",
         [this] { ASSERT_EQ(rename(Host('C', "W/OLD.TXT").c_str(), Host('C', "W/MOVED.TXT").c_str()), 0); },
         "./|../|KEEP.TXT|SUB/|MOVED.TXT|"},
        {"a folder removed", [this] { ASSERT_EQ(rmdir(Host('C', "W/SUB").c_str()), 0); }, "./|../|KEEP.TXT|OLD.TXT|"},
    };
    for (const Case &test : cases) {
      for (bool childSearched : {false, true}) {
        SCOPED_TRACE(test.what + std::string(childSearched ? ", a child searched since" : ""));
        TearDown();
        SetUp();
        MakeHostFile('C', "W/KEEP.TXT");
        MakeHostFile('C', "W/OLD.TXT");
        MakeHostFolder('C', "W/SUB");
        Settle('C', {"", "W"});
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(listed(), "./|../|KEEP.TXT|OLD.TXT|SUB/|");
        test.change();
        if (childSearched) {
            // The child shares the parent's open files: what it reads of
            // them must not be taken from the parent.
            fflush(nullptr);
            pid_t child = fork();
            if (child == 0)
                _exit(listed() == test.expected ? 0 : 1);
            EXPECT_EQ(doskit_test::WaitForChild(child), 0) << "what the child saw";
        }
        EXPECT_EQ(listed(), test.expected);
        EXPECT_EQ(listed(), test.expected) << "again";
      }
    }
}

// A folder kept open on the way of a path shares its place in the listing
// with a child made by fork: whichever of the two reads it first, the other
// still reads the whole of it.
TEST_F(Find, AFolderReadByAChildIsReadWholeByTheParent)
{
    MakeHostFile('C', "W/SUB/A.TXT");
    MakeHostFile('C', "W/SUB/B.TXT");
    Settle('C', {"", "W", "W/SUB"});
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(All("C:\\W\\SUB\\*.*", 0), "A.TXT|B.TXT|");
    // W read again (a folder made moves its link count) opens SUB again;
    // SUB's listing, still current, is not read then.
    MakeHostFolder('C', "W/OTHER");
    Settle('C', {"W"});
    ASSERT_EQ(All("C:\\W\\SUB\\*.*", 0), "A.TXT|B.TXT|");
    MakeHostFile('C', "W/SUB/C.TXT");
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0)
        _exit(All("C:\\W\\SUB\\*.*", 0) == "A.TXT|B.TXT|C.TXT|" ? 0 : 1);
    EXPECT_EQ(doskit_test::WaitForChild(child), 0) << "what the child saw";
    EXPECT_EQ(All("C:\\W\\SUB\\*.*", 0), "A.TXT|B.TXT|C.TXT|");
}

} // namespace
