// DirWalker over a tree built on C:\WALK: the exact sequence of hook calls, the
// stopping rules, and the search slots each level holds.
#include <gtest/gtest.h>

#include <new>

#include "dirs/DirWalker.h"
#include "kernel/DosCalls.h"
#include "runtime/crt.h"
#include "support/FailingAllocator.h"
#include "support/ScratchFiles.h"
#include "support/Target.h"

namespace {

using doskit_test::MakeDir;
using doskit_test::WriteFile;

// The slots in use: the handle the next search would get.
int SlotsInUse()
{
    FILEFINDBUF found = FILEFINDBUF();
    HDIR handle = 0;
    uint16_t count = 1;
    DosFindFirst("C:\\*.*", &handle, 0, &found, sizeof found, &count, 0);
    DosFindClose(handle);
    return handle;
}

// What a case's hooks do, and what they saw: one line per call, such as
// "+1 C:\WALK\T\SUB1" (entering, with the slots then in use), "-1 ..."
// (leaving), "F2 C:\WALK\T\SUB1\X.EXE" (a file) and "W C:\WALK\T\SUB1\*.EXE"
// (a walker made), "W! ..." (a walker refused).
struct WalkLog {
    static const int kLines = 40;
    static const int kRoom = 48;

    const char *refuseFile = nullptr;       // OnFile gives false for this full path
    const char *refuseDirectory = nullptr;  // OnDirectory(entering) gives false
    const char *noWalkerFor = nullptr;      // NewWalker gives null for this path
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
};

bool Same(const char *a, const char *b) { return a != nullptr && b != nullptr && strcmp(a, b) == 0; }

// An entry's name is the last component of its full path; a walk's own
// directory has none.
void ExpectNameEndsFullPath(const DirEntry &entry)
{
    const char *full = entry.FullPath().Text();
    const char *name = entry.Name().Text();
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
        Log().Add(entering ? "+" : "-", SlotsInUse(), entry.FullPath().Text());
        return !(entering && Same(entry.FullPath().Text(), Log().refuseDirectory));
    }

    bool OnFile(const DirEntry &entry) override
    {
        ExpectNameEndsFullPath(entry);
        Log().Add("F", SlotsInUse(), entry.FullPath().Text());
        return !Same(entry.FullPath().Text(), Log().refuseFile);
    }

    DirWalker *NewWalker(const PathName &path, uint16_t attributes, void *context) override
    {
        if (Same(path.Text(), Log().noWalkerFor)) {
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

void ExpectLog(const WalkLog &log, const char *const *expected)
{
    int n = 0;
    while (expected[n] != nullptr)
        ++n;
    for (int i = 0; i < n && i < log.count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(expected[i], log.lines[i]);
    }
    for (int i = n; i < log.count; ++i)
        ADD_FAILURE() << "unexpected call " << log.lines[i];
    for (int i = log.count; i < n; ++i)
        ADD_FAILURE() << "missing call " << expected[i];
}

// C:\WALK\T: three files, SUB1 (a file and DEEP below it), an empty SUB2, and
// TOOLS, whose name does not match *.EXE. Made in the order that a search lists.
class WalkTest : public ::testing::Test {
protected:
    // Made once for all the tests; each leaves the tree as it found it.
    static void MakeTree()
    {
        const char *directories[] = {"C:\\WALK", "C:\\WALK\\T", "C:\\WALK\\T\\SUB1",
                                     "C:\\WALK\\T\\SUB1\\DEEP", "C:\\WALK\\T\\SUB2",
                                     "C:\\WALK\\T\\TOOLS", "C:\\WALK\\E"};
        const char *files[] = {"C:\\WALK\\T\\A.EXE", "C:\\WALK\\T\\B.TXT", "C:\\WALK\\T\\C.EXE",
                               "C:\\WALK\\T\\SUB1\\X.EXE", "C:\\WALK\\T\\SUB1\\Y.TXT",
                               "C:\\WALK\\T\\SUB1\\DEEP\\Z.EXE", "C:\\WALK\\T\\TOOLS\\T.EXE"};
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
        ASSERT_EQ(0, SlotsInUse());
    }
    void TearDown() override
    {
        EXPECT_EQ(0, SlotsInUse()) << "a search was left open";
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
    const char *expected[24];
};

const WalkCase kWalkCases[] = {
    {"whole tree, files before subdirectories, no dot entries", "C:\\WALK\\T\\*.EXE", 0x0010,
     true, true, nullptr, nullptr, nullptr, true,
     {"+0 C:\\WALK\\T\\",
      "F1 C:\\WALK\\T\\A.EXE", "F1 C:\\WALK\\T\\C.EXE",
      "+1 C:\\WALK\\T\\SUB1", "W C:\\WALK\\T\\SUB1\\*.EXE",
      "F2 C:\\WALK\\T\\SUB1\\X.EXE",
      "+2 C:\\WALK\\T\\SUB1\\DEEP", "W C:\\WALK\\T\\SUB1\\DEEP\\*.EXE",
      "F3 C:\\WALK\\T\\SUB1\\DEEP\\Z.EXE",
      "-2 C:\\WALK\\T\\SUB1\\DEEP",
      "-1 C:\\WALK\\T\\SUB1",
      "+1 C:\\WALK\\T\\SUB2", "W C:\\WALK\\T\\SUB2\\*.EXE", "-1 C:\\WALK\\T\\SUB2",
      "+1 C:\\WALK\\T\\TOOLS", "W C:\\WALK\\T\\TOOLS\\*.EXE",
      "F2 C:\\WALK\\T\\TOOLS\\T.EXE",
      "-1 C:\\WALK\\T\\TOOLS",
      "-0 C:\\WALK\\T\\", nullptr}},
    {"attribute word 0: the start directory's files only", "C:\\WALK\\T\\*.EXE", 0,
     true, true, nullptr, nullptr, nullptr, true,
     {"+0 C:\\WALK\\T\\", "F1 C:\\WALK\\T\\A.EXE", "F1 C:\\WALK\\T\\C.EXE", "-0 C:\\WALK\\T\\",
      nullptr}},
    {"attribute word 0, no file matches", "C:\\WALK\\T\\*.BAT", 0,
     true, true, nullptr, nullptr, nullptr, false,
     {"+0 C:\\WALK\\T\\", "-0 C:\\WALK\\T\\", nullptr}},
    {"attribute word 0, OnFile false: its search stays open", "C:\\WALK\\T\\*.EXE", 0,
     true, true, "C:\\WALK\\T\\A.EXE", nullptr, nullptr, false,
     {"+0 C:\\WALK\\T\\", "F1 C:\\WALK\\T\\A.EXE", "-1 C:\\WALK\\T\\", nullptr}},
    {"0x1010: directories only", "C:\\WALK\\T\\*.EXE", 0x1010,
     true, true, nullptr, nullptr, nullptr, true,
     {"+0 C:\\WALK\\T\\",
      "+1 C:\\WALK\\T\\SUB1", "W C:\\WALK\\T\\SUB1\\*.EXE",
      "+2 C:\\WALK\\T\\SUB1\\DEEP", "W C:\\WALK\\T\\SUB1\\DEEP\\*.EXE",
      "-2 C:\\WALK\\T\\SUB1\\DEEP", "-1 C:\\WALK\\T\\SUB1",
      "+1 C:\\WALK\\T\\SUB2", "W C:\\WALK\\T\\SUB2\\*.EXE", "-1 C:\\WALK\\T\\SUB2",
      "+1 C:\\WALK\\T\\TOOLS", "W C:\\WALK\\T\\TOOLS\\*.EXE", "-1 C:\\WALK\\T\\TOOLS",
      "-0 C:\\WALK\\T\\", nullptr}},
    {"0x1010, a start directory that does not exist", "C:\\WALK\\NONE\\*.*", 0x1010,
     true, true, nullptr, nullptr, nullptr, false,
     {"+0 C:\\WALK\\NONE\\", "-0 C:\\WALK\\NONE\\", nullptr}},
    {"OnDirectory false skips that subdirectory only", "C:\\WALK\\T\\*.EXE", 0x0010,
     true, true, nullptr, "C:\\WALK\\T\\SUB1", nullptr, true,
     {"+0 C:\\WALK\\T\\",
      "F1 C:\\WALK\\T\\A.EXE", "F1 C:\\WALK\\T\\C.EXE",
      "+1 C:\\WALK\\T\\SUB1",
      "+1 C:\\WALK\\T\\SUB2", "W C:\\WALK\\T\\SUB2\\*.EXE", "-1 C:\\WALK\\T\\SUB2",
      "+1 C:\\WALK\\T\\TOOLS", "W C:\\WALK\\T\\TOOLS\\*.EXE",
      "F2 C:\\WALK\\T\\TOOLS\\T.EXE",
      "-1 C:\\WALK\\T\\TOOLS",
      "-0 C:\\WALK\\T\\", nullptr}},
    {"OnFile false ends that directory's files, its subdirectories still follow",
     "C:\\WALK\\T\\*.EXE", 0x0010, true, true, "C:\\WALK\\T\\A.EXE", nullptr, nullptr, true,
     {"+0 C:\\WALK\\T\\",
      "F1 C:\\WALK\\T\\A.EXE",
      "+1 C:\\WALK\\T\\SUB1", "W C:\\WALK\\T\\SUB1\\*.EXE",
      "F2 C:\\WALK\\T\\SUB1\\X.EXE",
      "+2 C:\\WALK\\T\\SUB1\\DEEP", "W C:\\WALK\\T\\SUB1\\DEEP\\*.EXE",
      "F3 C:\\WALK\\T\\SUB1\\DEEP\\Z.EXE",
      "-2 C:\\WALK\\T\\SUB1\\DEEP",
      "-1 C:\\WALK\\T\\SUB1",
      "+1 C:\\WALK\\T\\SUB2", "W C:\\WALK\\T\\SUB2\\*.EXE", "-1 C:\\WALK\\T\\SUB2",
      "+1 C:\\WALK\\T\\TOOLS", "W C:\\WALK\\T\\TOOLS\\*.EXE",
      "F2 C:\\WALK\\T\\TOOLS\\T.EXE",
      "-1 C:\\WALK\\T\\TOOLS",
      "-0 C:\\WALK\\T\\", nullptr}},
    {"no walker for a subdirectory: every ancestor stops, each still leaves",
     "C:\\WALK\\T\\*.EXE", 0x0010, true, true, nullptr, nullptr,
     "C:\\WALK\\T\\SUB1\\DEEP\\*.EXE", false,
     {"+0 C:\\WALK\\T\\",
      "F1 C:\\WALK\\T\\A.EXE", "F1 C:\\WALK\\T\\C.EXE",
      "+1 C:\\WALK\\T\\SUB1", "W C:\\WALK\\T\\SUB1\\*.EXE",
      "F2 C:\\WALK\\T\\SUB1\\X.EXE",
      "+2 C:\\WALK\\T\\SUB1\\DEEP", "W! C:\\WALK\\T\\SUB1\\DEEP\\*.EXE",
      "-2 C:\\WALK\\T\\SUB1\\DEEP",
      "-1 C:\\WALK\\T\\SUB1",
      "-1 C:\\WALK\\T\\", nullptr}},
    {"Walk(true, false): the start directory is not reported", "C:\\WALK\\T\\SUB1\\*.*", 0x0010,
     true, false, nullptr, nullptr, nullptr, true,
     {"F1 C:\\WALK\\T\\SUB1\\X.EXE", "F1 C:\\WALK\\T\\SUB1\\Y.TXT",
      "+1 C:\\WALK\\T\\SUB1\\DEEP", "W C:\\WALK\\T\\SUB1\\DEEP\\*.*",
      "F2 C:\\WALK\\T\\SUB1\\DEEP\\Z.EXE", "-1 C:\\WALK\\T\\SUB1\\DEEP", nullptr}},
    {"Walk(false, true): the start directory is not reported", "C:\\WALK\\T\\SUB1\\DEEP\\*.*", 0x0010,
     false, true, nullptr, nullptr, nullptr, true,
     {"F1 C:\\WALK\\T\\SUB1\\DEEP\\Z.EXE", nullptr}},
    {"an empty subdirectory holds only its dot entries", "C:\\WALK\\E\\*.*", 0x0010,
     true, true, nullptr, nullptr, nullptr, true,
     {"+0 C:\\WALK\\E\\", "-0 C:\\WALK\\E\\", nullptr}},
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
        EXPECT_EQ(0, SlotsInUse());
    }
}

TEST_F(WalkTest, StartPathWithoutDirectoryWalksTheCurrentDirectory)
{
    ASSERT_EQ(0, DosChDir("C:\\WALK\\T\\SUB1", 0));
    WalkLog log;
    {
        Recorder walker(STRING("*.EXE"), 0x0010, &log);
        EXPECT_TRUE(walker.Walk(true, true));
    }
    const char *expected[] = {"+0 ", "F1 X.EXE", "+1 DEEP", "W DEEP\\*.EXE", "F2 DEEP\\Z.EXE",
                              "-1 DEEP", "-0 ", nullptr};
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
                              "F1 C:\\WALK\\T\\A.EXE", "F1 C:\\WALK\\T\\C.EXE",
                              "+1 C:\\WALK\\T\\SUB1", "-1 C:\\WALK\\T\\SUB1",
                              "+1 C:\\WALK\\T\\SUB2", "-1 C:\\WALK\\T\\SUB2",
                              "+1 C:\\WALK\\T\\TOOLS", "-1 C:\\WALK\\T\\TOOLS",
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
        EXPECT_EQ(0, SlotsInUse());
        for (int i = 0; i < log.count; ++i) {
            const char *path = strchr(log.lines[i], ' ') + 1;
            EXPECT_EQ(0, strncmp(path, root, strlen(root))) << log.lines[i];
        }
        completed = result;
    }
    EXPECT_TRUE(completed);
}

TEST_F(WalkTest, HiddenSubdirectoriesOnlyWithTheHiddenBit)
{
    // DOSBox keeps no attributes: see tests/DOSBOX.md.
    if (doskit_test::UnderDosbox())
        return;
    ASSERT_EQ(0, MakeDir("C:\\WALK\\H"));
    ASSERT_EQ(0, MakeDir("C:\\WALK\\H\\HIDDEN"));
    ASSERT_EQ(0, WriteFile("C:\\WALK\\H\\HIDDEN\\F.EXE", "x"));
    ASSERT_EQ(0, DosSetFileMode("C:\\WALK\\H\\HIDDEN", 0x12, 0));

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
    DosSetFileMode("C:\\WALK\\H\\HIDDEN", 0x10, 0);
}

} // namespace
