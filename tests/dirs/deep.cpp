// A walk deeper than the 40 kernel search slots allow, on C:\DEEP.
//
// DOS keeps a directory's path within 64 bytes, so no DOS can name a tree 45
// levels deep, even with one-character names. The test makes the chain
// C:\DEEP\A\A\... as deep as DOS lets it (up to 45 levels, one file in each)
// and holds one search open for every level it could not make, as the
// searches of the levels above would be: the walk then meets the end of the
// slots five levels above the bottom of the tree, as a 45-level walk would.
#include <gtest/gtest.h>

#include <new>

#include "dirs/DirWalker.h"
#include "kernel/DosCalls.h"
#include "platform/crt.h"
#include "support/ScratchFiles.h"

namespace {

const int kLevels = 45;
const int kSlots = 40;
const char kRoot[] = "C:\\DEEP";
// The characters of a directory's path after "C:\" that DOS keeps (in 64
// bytes with the terminator).
const size_t kDirectoryRoom = 63;


// "C:\DEEP" and level 3 => "C:\DEEP\A\A\A".
void LevelPath(char *out, int level)
{
    strcpy(out, kRoot);
    size_t at = strlen(out);
    for (int i = 0; i < level; ++i) {
        out[at++] = '\\';
        out[at++] = 'A';
    }
    out[at] = 0;
}

// "Fnn" in level nn's directory.
void FilePath(char *out, int level)
{
    LevelPath(out, level);
    size_t at = strlen(out);
    out[at++] = '\\';
    out[at++] = 'F';
    out[at++] = static_cast<char>('0' + level / 10);
    out[at++] = static_cast<char>('0' + level % 10);
    out[at] = 0;
}

// The level of a path below C:\DEEP: its backslashes less one for the root
// and, for a file, one for the file's own. A walk's own directory ends in one.
int LevelOf(const char *path, bool file)
{
    int separators = 0;
    for (const char *p = path; *p != 0; ++p)
        separators += *p == '\\' && p[1] != 0 ? 1 : 0;
    return separators - 1 - (file ? 1 : 0);
}

// The walk as a list of calls: 'F' file, '+' entering, '-' leaving, each with
// the level of its entry.
struct Trace {
    static const int kMost = 3 * kLevels + 4;
    char kind[kMost];
    int level[kMost];
    int count = 0;

    void Add(char k, int l)
    {
        if (count == kMost) {
            ADD_FAILURE() << "more calls than a walk of the tree makes";
            return;
        }
        kind[count] = k;
        level[count++] = l;
    }
};

class DeepWalker : public DirWalker {
public:
    DeepWalker(const STRING &path, uint16_t attributes, Trace *trace)
        : DirWalker(path, attributes, trace) {}

    bool OnDirectory(const DirEntry &entry, bool entering) override
    {
        Log().Add(entering ? '+' : '-', LevelOf(entry.FullPath().Text(), false));
        return true;
    }

    bool OnFile(const DirEntry &entry) override
    {

        int level = LevelOf(entry.FullPath().Text(), true);
        // The file's name says where it was made.
        char expected[8] = {'F', static_cast<char>('0' + level / 10),
                            static_cast<char>('0' + level % 10), 0};
        EXPECT_STREQ(expected, entry.Name().Text());
        Log().Add('F', level);
        return true;
    }

    DirWalker *NewWalker(const PathName &path, uint16_t attributes, void *context) override
    {
        return new (std::nothrow) DeepWalker(path, attributes, static_cast<Trace *>(context));
    }

private:
    Trace &Log() { return *static_cast<Trace *>(Context()); }
};

TEST(DeepWalk, BeyondTheLastSlotALevelCountsAsEmpty)
{
    ASSERT_EQ(0, doskit_test::SearchSlotsInUse());
    ASSERT_EQ(0, doskit_test::MakeDir(kRoot));
    ASSERT_EQ(0, doskit_test::WriteFile("C:\\DEEP\\HOLD", "h"));
    char path[128];
    int made = 0;
    while (made < kLevels) {
        LevelPath(path, made + 1);
        // No deeper than DOS can name, also where an emulator makes deeper
        // directories: the walk's stack is sized for DOS's trees.
        if (strlen(path) - 3 > kDirectoryRoom || doskit_test::MakeDir(path) != 0)
            break;
        FilePath(path, made + 1);
        if (doskit_test::WriteFile(path, "f") != 0)
            break;
        ++made;
    }
    // Deep enough for the walk to need more slots than remain after the held ones.
    ASSERT_GE(made, 10);

    // One search held open for each level DOS could not name, each at the
    // first of C:\DEEP's entries; the second is what each must give next.
    const int held = kLevels - made;
    const char *holdPattern = "C:\\DEEP\\*.*";
    static FILEFINDBUF record;
    uint16_t count = 1;
    HDIR probe = -1;
    ASSERT_EQ(0, DosFindFirst(holdPattern, &probe, doskit::kAttrDirectory, &record, sizeof record, &count, 0));
    ASSERT_EQ(0, DosFindNext(probe, &record, sizeof record, &count));
    char second[13];
    strcpy(second, record.achName);
    DosFindClose(probe);
    static HDIR handles[kLevels];
    for (int i = 0; i < held; ++i)
        ASSERT_EQ(0, DosFindFirst(holdPattern, &handles[i], doskit::kAttrDirectory, &record, sizeof record, &count, 0));
    ASSERT_EQ(held, doskit_test::SearchSlotsInUse());

    // The traces and the held handles live outside the stack, which the walk needs.
    static Trace trace;
    trace.count = 0;
    bool result;
    {
        DeepWalker walker(STRING("C:\\DEEP\\A\\*.*"), 0x0010, &trace);
        result = walker.Walk(true, true);
    }
    // The level that found no slot has no entries, so its walk gives false and
    // every level above stops; each still makes its closing call.
    EXPECT_FALSE(result);

    // Levels 1 to reached each had a slot; the one below was found by its
    // parent but could not be searched; nothing deeper was seen.
    const int reached = kSlots - held;
    static Trace expected;
    expected.count = 0;
    expected.Add('+', 1);
    for (int level = 1; level <= reached; ++level) {
        expected.Add('F', level);
        expected.Add('+', level + 1);
    }
    for (int level = reached + 1; level >= 1; --level)
        expected.Add('-', level);
    EXPECT_EQ(expected.count, trace.count);
    for (int i = 0; i < expected.count && i < trace.count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected.kind[i], trace.kind[i]);
        EXPECT_EQ(expected.level[i], trace.level[i]);
    }

    // The held searches are intact: each goes on with its own next entry.
    EXPECT_EQ(held, doskit_test::SearchSlotsInUse());
    for (int i = held - 1; i >= 0; --i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(0, DosFindNext(handles[i], &record, sizeof record, &count));
        EXPECT_STREQ(second, record.achName);
    }
    for (int i = held - 1; i >= 0; --i)
        DosFindClose(handles[i]);
    EXPECT_EQ(0, doskit_test::SearchSlotsInUse());
}

} // namespace
