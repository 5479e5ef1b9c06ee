// DirWalker over a tree built on C:\WALK: the exact sequence of hook calls, the
// stopping rules, and the search slots each level holds.
#include <gtest/gtest.h>

#include <new>

#include "dirs/DirWalker.h"
#include "kernel/DosCalls.h"
#include "platform/crt.h"
#include "support/FailingAllocator.h"
#include "support/ScratchFiles.h"
#include "support/Target.h"

namespace {

using doskit_test::MakeDir;
using doskit_test::WriteFile;


// One '?' stands for any one character: siblings are listed in the order the
// kernel search gives, which differs between DOS and the host, so siblings of
// the same shape are told apart by one character that the tables leave open.
bool Matches(const char *pattern, const char *text)
{
    for (; *pattern != 0; ++pattern, ++text) {
        if (*text == 0 || (*pattern != '?' && *pattern != *text))
            return false;
    }
    return *text == 0;
}

// What a case's hooks do, and what they saw: one line per call, such as
// "+1 C:\WALK\T\D1" (entering, with the slots then in use), "-1 ..."
// (leaving), "F2 C:\WALK\T\D1\X.EXE" (a file) and "W C:\WALK\T\D1\*.EXE"
// (a walker made), "W! ..." (a walker refused). Each refusal applies to the
// first call whose path matches it.
struct WalkLog {
    static const int kLines = 40;
    static const int kRoom = 48;

    const char *refuseFile = nullptr;       // OnFile gives false
    const char *refuseDirectory = nullptr;  // OnDirectory(entering) gives false
    const char *noWalkerFor = nullptr;      // NewWalker gives null
    char lines[kLines][kRoom];
    int count = 0;

    void Add(const char *tag, int slots, const char *path)
    {
        if (count == kLines) {
            ADD_FAILURE() << "more hook calls than the log holds";
            return;
        }
        char *line = lines[count++];
        size_t at = strlen(tag);
        memcpy(line, tag, at);
        if (slots >= 0)
            line[at++] = static_cast<char>('0' + slots);
        line[at++] = ' ';
        size_t room = kRoom - at - 1;
        size_t length = path == nullptr ? 0 : strlen(path);
        if (length > room)
            length = room;
        memcpy(line + at, path, length);
        line[at + length] = 0;
    }

    static bool Refuse(const char *&pattern, const char *path)
    {
        if (pattern == nullptr || path == nullptr || !Matches(pattern, path))
            return false;
        pattern = nullptr;
        return true;
    }
};

// An entry's name is the last component of its full path; a walk's own
// directory has none.
void ExpectNameEndsFullPath(const DirEntry &entry)
{
    const char *full = entry.FullPath().Text();
    const char *name = entry.Name().Text();
    ASSERT_NE(nullptr, full);
    ASSERT_NE(nullptr, name);
    size_t fullLength = strlen(full);
    size_t nameLength = strlen(name);
    if (nameLength == 0) {
        EXPECT_TRUE(fullLength == 0 || full[fullLength - 1] == '\\') << full;
        return;
    }
    ASSERT_LT(nameLength, fullLength + 1) << full;
    EXPECT_STREQ(name, full + fullLength - nameLength);
}

class Recorder : public DirWalker {
public:
    Recorder(const STRING &path, uint16_t attributes, WalkLog *log) : DirWalker(path, attributes, log) {}

    bool OnDirectory(const DirEntry &entry, bool entering) override
    {
        ExpectNameEndsFullPath(entry);
        Log().Add(entering ? "+" : "-", doskit_test::SearchSlotsInUse(), entry.FullPath().Text());
        return !(entering && WalkLog::Refuse(Log().refuseDirectory, entry.FullPath().Text()));
    }

    bool OnFile(const DirEntry &entry) override
    {
        ExpectNameEndsFullPath(entry);
        Log().Add("F", doskit_test::SearchSlotsInUse(), entry.FullPath().Text());
        return !WalkLog::Refuse(Log().refuseFile, entry.FullPath().Text());
    }

    DirWalker *NewWalker(const PathName &path, uint16_t attributes, void *context) override
    {
        if (WalkLog::Refuse(Log().noWalkerFor, path.Text())) {
            Log().Add("W!", -1, path.Text());
            return nullptr;
        }
        Log().Add("W", -1, path.Text());
        return new (std::nothrow) Recorder(path, attributes, static_cast<WalkLog *>(context));
    }

private:
    WalkLog &Log() { return *static_cast<WalkLog *>(Context()); }
};

// Overrides the hooks but not the factory.
class ShallowRecorder : public Recorder {
public:
    using Recorder::Recorder;
    DirWalker *NewWalker(const PathName &path, uint16_t attributes, void *context) override
    {
        return DirWalker::NewWalker(path, attributes, context);
    }
};

// The log matches the expected lines one by one, and no file or directory is
// reported twice (which a line with a '?' alone would not show).
void ExpectLog(const WalkLog &log, const char *const *expected)
{
    int n = 0;
    while (expected[n] != nullptr)
        ++n;
    for (int i = 0; i < n && i < log.count; ++i)
        EXPECT_TRUE(Matches(expected[i], log.lines[i])) << i << ": expected " << expected[i]
                                                        << ", seen " << log.lines[i];
    for (int i = n; i < log.count; ++i)
        ADD_FAILURE() << "unexpected call " << log.lines[i];
    for (int i = log.count; i < n; ++i)
        ADD_FAILURE() << "missing call " << expected[i];
    for (int i = 0; i < log.count; ++i) {
        if (log.lines[i][0] == '-' || log.lines[i][0] == 'W')
            continue;
        for (int j = i + 1; j < log.count; ++j)
            EXPECT_STRNE(log.lines[i], log.lines[j]);
    }
}

// C:\WALK\T holds A1.EXE, A2.EXE, B.TXT and two subdirectories D1 and D2 of
// the same shape: X.EXE, Y.TXT and a subdirectory E holding Z.EXE. The names
// D1 and D2 do not match *.EXE. C:\WALK\EMPTY is empty.
class WalkTest : public ::testing::Test {
protected:
    // Made once for all the tests; each leaves the tree as it found it.
    static void MakeTree()
    {
        const char *directories[] = {"C:\\WALK", "C:\\WALK\\T", "C:\\WALK\\T\\D1",
                                     "C:\\WALK\\T\\D1\\E", "C:\\WALK\\T\\D2",
                                     "C:\\WALK\\T\\D2\\E", "C:\\WALK\\EMPTY"};
        const char *files[] = {"C:\\WALK\\T\\A1.EXE", "C:\\WALK\\T\\B.TXT", "C:\\WALK\\T\\A2.EXE",
                               "C:\\WALK\\T\\D1\\X.EXE", "C:\\WALK\\T\\D1\\Y.TXT",
                               "C:\\WALK\\T\\D1\\E\\Z.EXE", "C:\\WALK\\T\\D2\\X.EXE",
                               "C:\\WALK\\T\\D2\\Y.TXT", "C:\\WALK\\T\\D2\\E\\Z.EXE"};
        for (const char *d : directories)
            ASSERT_EQ(0, MakeDir(d)) << d;
        for (const char *f : files)
            ASSERT_EQ(0, WriteFile(f, "x")) << f;
    }

    void SetUp() override
    {
        static bool made = false;
        if (!made) {
            made = true;
            MakeTree();
        }
        ASSERT_EQ(0, doskit_test::SearchSlotsInUse());
    }
    void TearDown() override
    {
        EXPECT_EQ(0, doskit_test::SearchSlotsInUse()) << "a search was left open";
        DosChDir("C:\\", 0);
    }
};

struct WalkCase {
    const char *name;
    const char *path;
    uint16_t attributes;
    bool reportOwn, callHook;
    const char *refuseFile, *refuseDirectory, *noWalkerFor;
    bool result;
    const char *expected[28];
};

// The whole walk of one of T's subdirectories with the pattern *.EXE.
#define WALK_OF_D                                                                         \
    "+1 C:\\WALK\\T\\D?", "W C:\\WALK\\T\\D?\\*.EXE", "F2 C:\\WALK\\T\\D?\\X.EXE",          \
        "+2 C:\\WALK\\T\\D?\\E", "W C:\\WALK\\T\\D?\\E\\*.EXE", "F3 C:\\WALK\\T\\D?\\E\\Z.EXE", \
        "-2 C:\\WALK\\T\\D?\\E", "-1 C:\\WALK\\T\\D?"

const WalkCase kWalkCases[] = {
    {"whole tree, files before subdirectories, no dot entries", "C:\\WALK\\T\\*.EXE", 0x0010,
     true, true, nullptr, nullptr, nullptr, true,
     {"+0 C:\\WALK\\T\\", "F1 C:\\WALK\\T\\A?.EXE", "F1 C:\\WALK\\T\\A?.EXE", WALK_OF_D, WALK_OF_D,
      "-0 C:\\WALK\\T\\", nullptr}},
    {"attribute word 0: the start directory's files only", "C:\\WALK\\T\\*.EXE", 0,
     true, true, nullptr, nullptr, nullptr, true,
     {"+0 C:\\WALK\\T\\", "F1 C:\\WALK\\T\\A?.EXE", "F1 C:\\WALK\\T\\A?.EXE", "-0 C:\\WALK\\T\\",
      nullptr}},
    {"attribute word 0, no file matches", "C:\\WALK\\T\\*.BAT", 0,
     true, true, nullptr, nullptr, nullptr, false,
     {"+0 C:\\WALK\\T\\", "-0 C:\\WALK\\T\\", nullptr}},
    {"attribute word 0, OnFile false: no more files, its search stays open", "C:\\WALK\\T\\*.EXE", 0,
     true, true, "C:\\WALK\\T\\A?.EXE", nullptr, nullptr, false,
     {"+0 C:\\WALK\\T\\", "F1 C:\\WALK\\T\\A?.EXE", "-1 C:\\WALK\\T\\", nullptr}},
    {"0x1010: directories only", "C:\\WALK\\T\\*.EXE", 0x1010,
     true, true, nullptr, nullptr, nullptr, true,
     {"+0 C:\\WALK\\T\\",
      "+1 C:\\WALK\\T\\D?", "W C:\\WALK\\T\\D?\\*.EXE", "+2 C:\\WALK\\T\\D?\\E",
      "W C:\\WALK\\T\\D?\\E\\*.EXE", "-2 C:\\WALK\\T\\D?\\E", "-1 C:\\WALK\\T\\D?",
      "+1 C:\\WALK\\T\\D?", "W C:\\WALK\\T\\D?\\*.EXE", "+2 C:\\WALK\\T\\D?\\E",
      "W C:\\WALK\\T\\D?\\E\\*.EXE", "-2 C:\\WALK\\T\\D?\\E", "-1 C:\\WALK\\T\\D?",
      "-0 C:\\WALK\\T\\", nullptr}},
    {"0x1010, a start directory that does not exist", "C:\\WALK\\NONE\\*.*", 0x1010,
     true, true, nullptr, nullptr, nullptr, false,
     {"+0 C:\\WALK\\NONE\\", "-0 C:\\WALK\\NONE\\", nullptr}},
    {"OnDirectory false skips that subdirectory only", "C:\\WALK\\T\\*.EXE", 0x0010,
     true, true, nullptr, "C:\\WALK\\T\\D?", nullptr, true,
     {"+0 C:\\WALK\\T\\", "F1 C:\\WALK\\T\\A?.EXE", "F1 C:\\WALK\\T\\A?.EXE",
      "+1 C:\\WALK\\T\\D?", WALK_OF_D, "-0 C:\\WALK\\T\\", nullptr}},
    {"OnFile false ends that directory's files, its subdirectories still follow",
     "C:\\WALK\\T\\*.EXE", 0x0010, true, true, "C:\\WALK\\T\\A?.EXE", nullptr, nullptr, true,
     {"+0 C:\\WALK\\T\\", "F1 C:\\WALK\\T\\A?.EXE", WALK_OF_D, WALK_OF_D, "-0 C:\\WALK\\T\\",
      nullptr}},
    {"no walker for a subdirectory: every level above stops, each still leaves",
     "C:\\WALK\\T\\*.EXE", 0x0010, true, true, nullptr, nullptr,
     "C:\\WALK\\T\\D?\\E\\*.EXE", false,
     {"+0 C:\\WALK\\T\\", "F1 C:\\WALK\\T\\A?.EXE", "F1 C:\\WALK\\T\\A?.EXE",
      "+1 C:\\WALK\\T\\D?", "W C:\\WALK\\T\\D?\\*.EXE", "F2 C:\\WALK\\T\\D?\\X.EXE",
      "+2 C:\\WALK\\T\\D?\\E", "W! C:\\WALK\\T\\D?\\E\\*.EXE", "-2 C:\\WALK\\T\\D?\\E",
      "-1 C:\\WALK\\T\\D?", "-1 C:\\WALK\\T\\", nullptr}},
    {"Walk(true, false): the start directory is not reported", "C:\\WALK\\T\\D1\\*.*", 0x0010,
     true, false, nullptr, nullptr, nullptr, true,
     {"F1 C:\\WALK\\T\\D1\\?.???", "F1 C:\\WALK\\T\\D1\\?.???",
      "+1 C:\\WALK\\T\\D1\\E", "W C:\\WALK\\T\\D1\\E\\*.*",
      "F2 C:\\WALK\\T\\D1\\E\\Z.EXE", "-1 C:\\WALK\\T\\D1\\E", nullptr}},
    {"Walk(false, true): the start directory is not reported", "C:\\WALK\\T\\D1\\E\\*.*", 0x0010,
     false, true, nullptr, nullptr, nullptr, true,
     {"F1 C:\\WALK\\T\\D1\\E\\Z.EXE", nullptr}},
    {"an empty subdirectory holds only its dot entries", "C:\\WALK\\EMPTY\\*.*", 0x0010,
     true, true, nullptr, nullptr, nullptr, true,
     {"+0 C:\\WALK\\EMPTY\\", "-0 C:\\WALK\\EMPTY\\", nullptr}},
};

TEST_F(WalkTest, HookCallsInOrder)
{
    for (const WalkCase &c : kWalkCases) {
        SCOPED_TRACE(c.name);
        WalkLog log;
        log.refuseFile = c.refuseFile;
        log.refuseDirectory = c.refuseDirectory;
        log.noWalkerFor = c.noWalkerFor;
        {
            Recorder walker(STRING(c.path), c.attributes, &log);
            EXPECT_EQ(c.result, walker.Walk(c.reportOwn, c.callHook));
        }
        ExpectLog(log, c.expected);
        EXPECT_EQ(0, doskit_test::SearchSlotsInUse());
    }
}

TEST_F(WalkTest, StartPathWithoutDirectoryWalksTheCurrentDirectory)
{
    ASSERT_EQ(0, DosChDir("C:\\WALK\\T\\D1", 0));
    WalkLog log;
    {
        Recorder walker(STRING("*.EXE"), 0x0010, &log);
        EXPECT_TRUE(walker.Walk(true, true));
    }
    const char *expected[] = {"+0 ", "F1 X.EXE", "+1 E", "W E\\*.EXE", "F2 E\\Z.EXE",
                              "-1 E", "-0 ", nullptr};
    ExpectLog(log, expected);
}

TEST_F(WalkTest, WithoutItsOwnFactoryOnlyTheFirstLevelIsSeen)
{
    WalkLog log;
    {
        ShallowRecorder walker(STRING("C:\\WALK\\T\\*.EXE"), 0x0010, &log);
        EXPECT_TRUE(walker.Walk(true, true));
    }
    const char *expected[] = {"+0 C:\\WALK\\T\\",
                              "F1 C:\\WALK\\T\\A?.EXE", "F1 C:\\WALK\\T\\A?.EXE",
                              "+1 C:\\WALK\\T\\D?", "-1 C:\\WALK\\T\\D?",
                              "+1 C:\\WALK\\T\\D?", "-1 C:\\WALK\\T\\D?",
                              "-0 C:\\WALK\\T\\", nullptr};
    ExpectLog(log, expected);
}

// Memory running out at each allocation in turn: the walk never crashes, never
// reports a path outside the tree, and gives every search slot back.
TEST_F(WalkTest, MemoryRunningOutAtAnyPointLosesNothing)
{
    const char *root = "C:\\WALK\\T\\";
    const WalkCase &whole = kWalkCases[0];
    bool completed = false;
    for (int allowed = 0; allowed < 400 && !completed; ++allowed) {
        SCOPED_TRACE(allowed);
        WalkLog log;
        bool result;
        {
            doskit_test::FailingAllocations failing(allowed);
            Recorder walker(STRING(whole.path), whole.attributes, &log);
            result = walker.Walk(true, true);
        }
        EXPECT_EQ(0, doskit_test::SearchSlotsInUse());
        for (int i = 0; i < log.count; ++i) {
            const char *path = strchr(log.lines[i], ' ') + 1;
            EXPECT_EQ(0, strncmp(path, root, strlen(root))) << log.lines[i];
        }
        completed = result;
    }
    EXPECT_TRUE(completed);
}

// The two steps Walk is made of, called by a walker of its own: the pass over
// the subdirectories a whole-directory search has just begun, and the walk of
// one subdirectory by a walker made for it.
TEST_F(WalkTest, SubdirectoryPassAndChildWalkOnTheirOwn)
{
    WalkLog log;
    {
        Recorder walker(STRING("C:\\WALK\\T\\*.EXE"), 0x0010, &log);
        DirEntry entry;
        ASSERT_TRUE(walker.FindFirst(entry, true));
        EXPECT_TRUE(walker.WalkSubdirectories(PathName("C:\\WALK\\T\\"), PathName("*.EXE"), entry));
    }
    const char *const passed[] = {WALK_OF_D, WALK_OF_D, nullptr};
    ExpectLog(log, passed);

    WalkLog child;
    {
        Recorder walker(STRING("C:\\WALK\\T\\*.EXE"), 0x0010, &child);
        EXPECT_TRUE(walker.WalkInto(PathName("C:\\WALK\\T\\D2"), PathName("*.TXT")));
        EXPECT_FALSE(walker.WalkInto(PathName("C:\\WALK\\NONE"), PathName("*.TXT")));
    }
    const char *const walked[] = {"W C:\\WALK\\T\\D2\\*.TXT", "F1 C:\\WALK\\T\\D2\\Y.TXT",
                                  "+1 C:\\WALK\\T\\D2\\E", "W C:\\WALK\\T\\D2\\E\\*.TXT",
                                  "-1 C:\\WALK\\T\\D2\\E", "W C:\\WALK\\NONE\\*.TXT", nullptr};
    ExpectLog(child, walked);
    EXPECT_EQ(0, doskit_test::SearchSlotsInUse());
}

// Whether the log holds exactly the expected lines, each file and directory once.
bool LogIs(const WalkLog &log, const char *const *expected)
{
    int n = 0;
    while (expected[n] != nullptr)
        ++n;
    if (n != log.count)
        return false;
    for (int i = 0; i < n; ++i) {
        if (!Matches(expected[i], log.lines[i]))
            return false;
        for (int j = i + 1; j < n; ++j)
            if (log.lines[i][0] != '-' && log.lines[i][0] != 'W' && strcmp(log.lines[i], log.lines[j]) == 0)
                return false;
    }
    return true;
}

// A walk that could not report everything because memory ran out, at one
// allocation or from one on, gives false: true comes only with every file
// and directory reported.
TEST_F(WalkTest, AWalkThatSkippedAnythingForWantOfMemoryGivesFalse)
{
    const WalkCase &whole = kWalkCases[0];
    const STRING start(whole.path);
    // The allocations of a whole walk: the first count that lets it end.
    int allocations = 0;
    for (bool done = false; !done && allocations < 400; ++allocations) {
        WalkLog log;
        doskit_test::FailingAllocations failing(allocations);
        Recorder walker(start, whole.attributes, &log);
        done = walker.Walk(true, true) && LogIs(log, whole.expected);
    }
    for (int once = 0; once < 2; ++once) {
        for (int succeedFirst = 0; succeedFirst < allocations; ++succeedFirst) {
            SCOPED_TRACE(testing::Message() << (once ? "only allocation " : "allocations from ")
                                            << succeedFirst << " failing");
            WalkLog log;
            bool result;
            {
                doskit_test::FailOneAllocationAfter(once ? succeedFirst : -1);
                if (!once)
                    doskit_test::FailAllocationsAfter(succeedFirst);
                Recorder walker(start, whole.attributes, &log);
                result = walker.Walk(true, true);
                doskit_test::StopFailingAllocations();
            }
            if (result) {
                EXPECT_TRUE(LogIs(log, whole.expected)) << log.count << " calls";
            }
            EXPECT_EQ(0, doskit_test::SearchSlotsInUse());
        }
    }
}

// Counts the files of a walk and remembers the last one.
class Counter : public DirWalker {
public:
    struct Seen {
        int files = 0;
        char last[64] = {};
    };
    Counter(const STRING &path, uint16_t attributes, Seen *seen) : DirWalker(path, attributes, seen) {}
    bool OnFile(const DirEntry &entry) override
    {
        Seen &seen = *static_cast<Seen *>(Context());
        ++seen.files;
        if (entry.FullPath().Length() < 64)
            strcpy(seen.last, entry.FullPath().Text());
        return true;
    }
    DirWalker *NewWalker(const PathName &path, uint16_t attributes, void *context) override
    {
        return new (std::nothrow) Counter(path, attributes, static_cast<Seen *>(context));
    }
};

// A search waits while its subdirectory's walk starts and ends a hundred and
// more searches of its own; it must go on where it was afterwards.
TEST_F(WalkTest, AWideSubdirectoryLeavesTheSearchAboveIntact)
{
    ASSERT_EQ(0, MakeDir("C:\\WALK\\W"));
    ASSERT_EQ(0, MakeDir("C:\\WALK\\W\\A"));
    const int kWide = 70;
    char path[32];
    for (int i = 0; i < kWide; ++i) {
        strcpy(path, "C:\\WALK\\W\\A\\S00");
        size_t end = strlen(path);
        path[end - 2] = static_cast<char>('0' + i / 10);
        path[end - 1] = static_cast<char>('0' + i % 10);
        ASSERT_EQ(0, MakeDir(path)) << path;
        strcpy(path + end, "\\F");
        ASSERT_EQ(0, WriteFile(path, "x")) << path;
    }
    ASSERT_EQ(0, MakeDir("C:\\WALK\\W\\B"));
    ASSERT_EQ(0, WriteFile("C:\\WALK\\W\\B\\LAST", "x"));

    Counter::Seen seen;
    {
        Counter walker(STRING("C:\\WALK\\W\\*.*"), 0x0010, &seen);
        EXPECT_TRUE(walker.Walk(false, false));
    }
    EXPECT_EQ(kWide + 1, seen.files);
    EXPECT_STREQ("C:\\WALK\\W\\B\\LAST", seen.last);
}

TEST_F(WalkTest, HiddenSubdirectoriesOnlyWithTheHiddenBit)
{
    SKIP_WHERE_DOS_DEPARTS(HiddenEntriesListed);
    ASSERT_EQ(0, MakeDir("C:\\WALK\\H"));
    ASSERT_EQ(0, MakeDir("C:\\WALK\\H\\HIDDEN"));
    ASSERT_EQ(0, WriteFile("C:\\WALK\\H\\HIDDEN\\F.EXE", "x"));
    ASSERT_EQ(0, DosSetFileMode("C:\\WALK\\H\\HIDDEN", doskit::kAttrDirectory | doskit::kAttrHidden, 0));

    WalkLog plain;
    {
        Recorder walker(STRING("C:\\WALK\\H\\*.*"), 0x0010, &plain);
        walker.Walk(false, false);
    }
    const char *nothing[] = {nullptr};
    ExpectLog(plain, nothing);

    WalkLog hidden;
    {
        Recorder walker(STRING("C:\\WALK\\H\\*.*"), 0x0012, &hidden);
        EXPECT_TRUE(walker.Walk(false, false));
    }
    const char *found[] = {"+1 C:\\WALK\\H\\HIDDEN", "W C:\\WALK\\H\\HIDDEN\\*.*",
                           "F2 C:\\WALK\\H\\HIDDEN\\F.EXE", "-1 C:\\WALK\\H\\HIDDEN", nullptr};
    ExpectLog(hidden, found);
    DosSetFileMode("C:\\WALK\\H\\HIDDEN", doskit::kAttrDirectory, 0);
}

} // namespace
