// No DOS path reaches a host file outside its drive's folder.
#include "HostedFixture.h"

#include "dirs/DirWalker.h"

#include <atomic>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

using namespace doskit;
using doskit_test::HostedDos;

namespace {

// Run with openat2 and, as on kernels without it, component by component
// (where no symlink is followed at all).
class Containment : public HostedDos, public ::testing::WithParamInterface<bool> {
protected:
    bool Openat2() const { return GetParam(); }

    void SetUp() override
    {
        HostedDos::SetUp();
        SetOpenat2Usable(Openat2());
        // A secret beside the drive's folder, and ways that point at it from inside.
        int fd = open((base_ + "/outside/SECRET.TXT").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, "secret", 6), 6);
        close(fd);
        ASSERT_EQ(symlink((base_ + "/outside").c_str(), Host('C', "OUT").c_str()), 0);
        ASSERT_EQ(symlink("../outside/SECRET.TXT", Host('C', "LINK.TXT").c_str()), 0);
        ASSERT_EQ(symlink("/etc/passwd", Host('C', "PASSWD").c_str()), 0);
        MakeHostFile('C', "SUB/INSIDE.TXT", "inside");
        ASSERT_EQ(symlink("SUB/INSIDE.TXT", Host('C', "GOOD.TXT").c_str()), 0);
    }
};

TEST_P(Containment, HostilePathsReachNothingOutside)
{
    struct Case {
        const char *path;
        uint16_t error;
    };
    std::string absolute = base_ + "/outside/SECRET.TXT";
    const Case cases[] = {
        {"C:\\..\\..\\outside\\SECRET.TXT", 3},  // ".." stops at the root
        {"C:\\..\\..\\etc\\passwd", 3},
        {"..\\..\\..\\..\\etc\\passwd", 3},
        {"C:/../outside/SECRET.TXT", 3},
        {"C:\\OUT\\SECRET.TXT", 3},              // a symlinked folder leading out
        {"C:\\LINK.TXT", 2},                     // a symlinked file leading out
        {"C:\\PASSWD", 2},
        {absolute.c_str(), 3},                   // a host path is a DOS path on C:
        {"C:\\SUB\\..\\..\\OUT\\SECRET.TXT", 3},
        {"C:\\SUB\\\x01NAME", 2},               // control characters
        {"C:\\\x1b[31m\\X", 3},
        {"C:\\A|B", 2},
        {"C:\\A<B.TXT", 2},
        {"C:\\A B.TXT", 2},
        {"C:\\A.B.C", 2},
        {"C:\\...\\X", 3},
        {"C:\\SUB\\\\INSIDE.TXT", 3},
        {"C:\\SUB\\INSIDE.TXT\\", 3},      // a file used as a folder
        {"C:\\", 2},
        {"C:\\A\x7f.TXT", 2},                     // DEL
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.path);
        dos::Registers r = Open(test.path, kAccessRead | kShareDenyNone);
        EXPECT_TRUE(r.carry) << "opened as handle " << r.ax;
        EXPECT_EQ(r.ax, test.error);
        if (!r.carry)
            dos::CloseHandle(r.ax);
        EXPECT_TRUE(Create(test.path).carry);
        EXPECT_TRUE(dos::DeleteFile(test.path).carry);
    }
    EXPECT_TRUE(HostExists(base_ + "/outside/SECRET.TXT"));
    EXPECT_FALSE(HostExists(base_ + "/outside/X"));
}

TEST_P(Containment, PathsThatFoldInsideStillWork)
{
    const char *paths[] = {
        "C:\\..\\..\\SUB\\INSIDE.TXT", "C:SUB\\.\\INSIDE.TXT", "C:/sub/inside.txt",
        "c:\\Sub\\..\\sub\\Inside.Txt", "C:\\GOOD.TXT", "C:\\SUB\\INSIDE.TXTXYZ",
    };
    for (const char *path : paths) {
        SCOPED_TRACE(path);
        if (!Openat2() && strcmp(path, "C:\\GOOD.TXT") == 0) {
            EXPECT_EQ(Open(path, kAccessRead | kShareDenyNone).ax, kFileNotFound) << "no symlink is followed without openat2";
            continue;
        }
        dos::Registers r = Open(path, kAccessRead | kShareDenyNone);
        ASSERT_FALSE(r.carry) << doskit_test::Describe(r);
        char buffer[16] = {};
        EXPECT_EQ(dos::ReadHandle(r.ax, buffer, sizeof buffer).ax, 6);
        EXPECT_STREQ(buffer, "inside");
        dos::CloseHandle(r.ax);
    }
}

TEST_P(Containment, SearchesAndFolderChangesStayInside)
{
    dos::FindRecord record;
    dos::SetTransferAddress(&record);
    EXPECT_EQ(dos::FindFirst("C:\\OUT\\*.*", kAttrHidden | kAttrSystem | kAttrDirectory).ax, kPathNotFound);
    EXPECT_EQ(dos::ChangeDirectory("C:\\OUT").ax, kPathNotFound);
    EXPECT_EQ(dos::MakeDirectory("C:\\OUT\\NEW").ax, kPathNotFound);
    EXPECT_EQ(dos::Rename("C:\\SUB\\INSIDE.TXT", "C:\\OUT\\STOLEN.TXT").ax, kPathNotFound);
    EXPECT_EQ(dos::SetAttributes("C:\\LINK.TXT", 0x01).ax, kFileNotFound);
    // The root listing shows the symlink that stays inside, not those leading out.
    std::string names;
    for (dos::Registers r = dos::FindFirst("C:\\*.*", kAttrHidden | kAttrSystem | kAttrDirectory); !r.carry; r = dos::FindNext())
        names += std::string(record.name) + " ";
    EXPECT_EQ(names.find("GOOD.TXT") != std::string::npos, Openat2()) << names;
    EXPECT_NE(names.find("SUB"), std::string::npos) << names;
    EXPECT_EQ(names.find("LINK.TXT"), std::string::npos) << names;
    EXPECT_EQ(names.find("OUT"), std::string::npos) << names;
    EXPECT_EQ(names.find("PASSWD"), std::string::npos) << names;
    EXPECT_FALSE(HostExists(base_ + "/outside/NEW"));
}

// A symlink swapped between a file inside and one outside while services run
// on its name: whatever they met, the outside file is never opened.
TEST_P(Containment, ASymlinkSwappedDuringACallReachesNothingOutside)
{
    std::string secret = base_ + "/outside/SECRET.TXT";
    int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    ASSERT_GE(inotify_add_watch(watcher, secret.c_str(), IN_OPEN), 0);
    std::atomic<bool> stop(false);
    std::thread swapper([&] {
        // In turn a symlink leading out, one leading in and a plain file, so
        // that a name listed as a plain file may be a symlink by its open.
        std::string link = Host('C', "SWAP.TXT"), fresh = Host('C', "swap.new");
        for (int turn = 0; !stop; turn = (turn + 1) % 3) {
            unlink(fresh.c_str());
            bool made = turn == 2 ? close(open(fresh.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644)) == 0
                                  : symlink(turn == 0 ? secret.c_str() : "SUB/INSIDE.TXT", fresh.c_str()) == 0;
            if (made)
                rename(fresh.c_str(), link.c_str());
        }
    });
    for (int i = 0; i < 2000; ++i) {
        dos::Registers r = Open("C:\\SWAP.TXT", kAccessRead | kShareDenyNone);
        if (!r.carry)
            dos::CloseHandle(r.ax);
        dos::SetAttributes("C:\\SWAP.TXT", 0x20);
        dos::DeleteFile("C:\\SWAP.TXT");
    }
    stop = true;
    swapper.join();
    char events[4096];
    EXPECT_LE(read(watcher, events, sizeof events), 0) << "the file outside was opened";
    close(watcher);
}

// The current directory is kept as DOS names and found anew on every use: a
// folder above it replaced on the host by a symlink leading out leads nowhere.
TEST_P(Containment, TheCurrentDirectoryAfterTheFolderAboveWasReplaced)
{
    MakeHostFile('C', "SUB/DEEP/FILE.TXT", "inside");
    MakeHostFile('C', "../outside/DEEP/FILE.TXT", "outside");
    ASSERT_FALSE(dos::ChangeDirectory("C:\\SUB\\DEEP").carry);
    ASSERT_EQ(rename(Host('C', "SUB").c_str(), Host('C', "OLD").c_str()), 0);
    ASSERT_EQ(symlink((base_ + "/outside").c_str(), Host('C', "SUB").c_str()), 0);
    dos::FindRecord record;
    dos::SetTransferAddress(&record);
    EXPECT_EQ(Open("FILE.TXT", kAccessRead | kShareDenyNone).ax, kPathNotFound);
    EXPECT_EQ(Create("NEW.TXT").ax, kPathNotFound);
    EXPECT_EQ(dos::DeleteFile("FILE.TXT").ax, kPathNotFound);
    EXPECT_EQ(dos::FindFirst("*.*", kAttrHidden | kAttrSystem | kAttrDirectory).ax, kPathNotFound);
    EXPECT_EQ(dos::MakeDirectory("NEWDIR").ax, kPathNotFound);
    EXPECT_EQ(dos::ChangeDirectory("..").ax, kPathNotFound);
    EXPECT_TRUE(HostExists(base_ + "/outside/DEEP/FILE.TXT"));
    EXPECT_FALSE(HostExists(base_ + "/outside/DEEP/NEW.TXT"));
    EXPECT_FALSE(HostExists(base_ + "/outside/DEEP/NEWDIR"));
}

TEST_P(Containment, LongPathsAreRefusedWithoutHarm)
{
    std::string longPath = "C:";
    for (int i = 0; i < 40; ++i)
        longPath += "\\ABCDEFGH";
    EXPECT_EQ(Open(longPath.c_str()).ax, kPathNotFound);
    std::string huge(5000, 'A');
    EXPECT_EQ(Open(huge.c_str()).ax, kPathNotFound);
    // Folders deeper than DOS's 64-byte limit for a current directory cannot be made.
    std::string deep = "C:";
    dos::Registers r = {};
    for (int i = 0; i < 10 && !r.carry; ++i) {
        deep += "\\ABCDEFGH";
        r = dos::MakeDirectory(deep.c_str());
    }
    EXPECT_EQ(r.ax, kPathNotFound);
    EXPECT_LE(deep.size(), 2u + 9u * 8u);
}

// Counts the directories of a walk, up to a bound.
class FolderCounter : public DirWalker {
public:
    FolderCounter(const STRING &path, int *count) : DirWalker(path, doskit::kWalkSubdirectories, count) {}
    bool OnDirectory(const DirEntry &, bool entering) override
    {
        int &count = *static_cast<int *>(Context());
        return !entering || ++count < 1000;
    }
    DirWalker *NewWalker(const PathName &path, uint16_t, void *context) override
    {
        return new FolderCounter(path, static_cast<int *>(context));
    }
};

// DOS's tree has no cycles: a symlink that leads to the folder holding it or
// to one of its ancestors is not seen, so a walk ends after visiting each
// folder once per path; a symlink to another folder is seen as a folder.
TEST_P(Containment, SymlinksMakeNoCycles)
{
    MakeHostFile('C', "TREE/A/B/FILE.TXT");
    MakeHostFile('C', "TREE/S/FILE.TXT");
    ASSERT_EQ(symlink(".", Host('C', "TREE/A/SELF").c_str()), 0);
    ASSERT_EQ(symlink("..", Host('C', "TREE/A/UP").c_str()), 0);
    ASSERT_EQ(symlink(Host('C').c_str(), Host('C', "TREE/A/ROOT").c_str()), 0);
    ASSERT_EQ(symlink("../..", Host('C', "TREE/A/B/BACK").c_str()), 0);
    ASSERT_EQ(symlink("../S", Host('C', "TREE/A/SIB").c_str()), 0);
    int folders = 0;
    {
        FolderCounter walker(STRING("C:\\TREE\\*.*"), &folders);
        walker.Walk(false, false);
    }
    // A, A\B and S, and with symlinks followed A\SIB too.
    EXPECT_EQ(folders, Openat2() ? 4 : 3);
    dos::FindRecord record;
    dos::SetTransferAddress(&record);
    // Each link, and the file B\FILE.TXT seen through it.
    const struct {
        const char *link;
        const char *through;
    } loops[] = {
        {"C:\\TREE\\A\\SELF", "C:\\TREE\\A\\SELF\\B\\FILE.TXT"},
        {"C:\\TREE\\A\\UP", "C:\\TREE\\A\\UP\\A\\B\\FILE.TXT"},
        {"C:\\TREE\\A\\ROOT", "C:\\TREE\\A\\ROOT\\TREE\\A\\B\\FILE.TXT"},
        {"C:\\TREE\\A\\B\\BACK", "C:\\TREE\\A\\B\\BACK\\A\\B\\FILE.TXT"},
    };
    for (const auto &loop : loops) {
        SCOPED_TRACE(loop.link);
        EXPECT_TRUE(dos::FindFirst(loop.link, 0x16).carry);
        EXPECT_EQ(Open(loop.through, 0x40).ax, 3);
    }
    if (Openat2()) {
        EXPECT_FALSE(dos::FindFirst("C:\\TREE\\A\\SIB", 0x16).carry);
        EXPECT_EQ(record.attribute & 0x10, 0x10);
    }
}

INSTANTIATE_TEST_SUITE_P(Opens, Containment, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "Openat2" : "Componentwise";
                         });

} // namespace
