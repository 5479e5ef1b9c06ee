// Sharing modes between processes: DOS's table, compatibility mode, the file
// rather than its name as the key, the state going with a process's end, and
// the name operations a denying open refuses.
#include "ChildProcess.h"
#include "HostedFixture.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace doskit;
using doskit_test::HostedDos;

namespace {

// The fifteen open modes, in the order of the table's rows and columns:
// compatibility, deny read-write, deny write, deny read, deny none, each
// with read, write, and read-write access.
const uint16_t kModes[15] = {0x00, 0x01, 0x02, 0x10, 0x11, 0x12, 0x20, 0x21, 0x22,
                             0x30, 0x31, 0x32, 0x40, 0x41, 0x42};

class Processes : public HostedDos {
protected:
    template <typename Work>
    int InChild(Work work)
    {
        return doskit_test::RunInChild(held_, work);
    }

    // => 0 when the child opened the file with `mode`, else the DOS error.
    int OpenInChild(const char *path, uint16_t mode)
    {
        return InChild([path, mode] {
            dos::Registers open = dos::ExtendedOpen(path, mode, 0, 0x01);
            return open.carry ? static_cast<int>(open.ax) : 0;
        });
    }

    std::vector<uint16_t> held_;
};

TEST_F(Processes, ChildOpenAgainstEveryModeTheParentHolds)
{
    // Row: the parent's mode; column: the child's; Y when the child's open succeeds.
    const char *const table[15] = {
        //   compat   deny rw  deny w   deny r   deny none
        "NNN" "NNN" "NNN" "NNN" "NNN",  // compatibility, read
        "NNN" "NNN" "NNN" "NNN" "NNN",  // compatibility, write
        "NNN" "NNN" "NNN" "NNN" "NNN",  // compatibility, read-write
        "NNN" "NNN" "NNN" "NNN" "NNN",  // deny read-write, read
        "NNN" "NNN" "NNN" "NNN" "NNN",  // deny read-write, write
        "NNN" "NNN" "NNN" "NNN" "NNN",  // deny read-write, read-write
        "NNN" "NNN" "YNN" "NNN" "YNN",  // deny write, read
        "NNN" "NNN" "NNN" "YNN" "YNN",  // deny write, write
        "NNN" "NNN" "NNN" "NNN" "YNN",  // deny write, read-write
        "NNN" "NNN" "NYN" "NNN" "NYN",  // deny read, read
        "NNN" "NNN" "NNN" "NYN" "NYN",  // deny read, write
        "NNN" "NNN" "NNN" "NNN" "NYN",  // deny read, read-write
        "NNN" "NNN" "YYY" "NNN" "YYY",  // deny none, read
        "NNN" "NNN" "NNN" "YYY" "YYY",  // deny none, write
        "NNN" "NNN" "NNN" "NNN" "YYY",  // deny none, read-write
    };
    MakeHostFile('C', "TABLE.DAT", "0123456789");
    for (int row = 0; row < 15; ++row) {
        uint16_t parent = MustOpen("C:\\TABLE.DAT", kModes[row]);
        held_.assign(1, parent);
        for (int column = 0; column < 15; ++column) {
            SCOPED_TRACE("parent " + std::to_string(kModes[row]) + ", child " + std::to_string(kModes[column]));
            int got = OpenInChild("C:\\TABLE.DAT", kModes[column]);
            EXPECT_EQ(got, table[row][column] == 'Y' ? 0 : 32);
        }
        dos::CloseHandle(parent);
        // With the parent's handle closed, every mode is free again.
        held_.clear();
        EXPECT_EQ(OpenInChild("C:\\TABLE.DAT", 0x12), 0) << "after row " << row;
    }
}

// A process's handles on one file stand for it together: what each asks of
// others holds while that handle is open, whichever of them opened the file
// first and whichever closes first, and a handle's locks go with its close.
TEST_F(Processes, SeveralHandlesOnOneFileClosedInEitherOrder)
{
    MakeHostFile('C', "TWO.DAT", "0123456789");
    for (bool firstClosesFirst : {true, false}) {
        SCOPED_TRACE(firstClosesFirst ? "first closes first" : "second closes first");
        uint16_t first = MustOpen("C:\\TWO.DAT", kAccessRead | kShareDenyWrite);
        ASSERT_FALSE(dos::LockRange(first, false, 0, 5).carry);
        uint16_t second = MustOpen("C:\\TWO.DAT", kAccessRead | kShareDenyNone);
        held_ = {first, second};
        EXPECT_EQ(OpenInChild("C:\\TWO.DAT", kAccessWrite | kShareDenyNone), 32) << "the first denies writing";
        EXPECT_EQ(OpenInChild("C:\\TWO.DAT", kAccessRead | kShareDenyRead), 32) << "both read";
        uint16_t stays = firstClosesFirst ? second : first;
        dos::CloseHandle(firstClosesFirst ? first : second);
        held_ = {stays};
        if (firstClosesFirst) {
            // Left: the second, reading and denying nothing.
            EXPECT_EQ(OpenInChild("C:\\TWO.DAT", kAccessWrite | kShareDenyNone), 0);
            EXPECT_EQ(OpenInChild("C:\\TWO.DAT", kAccessRead | kShareDenyRead), 32) << "the second still reads";
            // The first's lock went with it.
            int read = InChild([] {
                dos::Registers open = dos::ExtendedOpen("C:\\TWO.DAT", kAccessRead | kShareDenyNone, 0, kOpenExisting);
                char bytes[5];
                dos::Registers got = open.carry ? open : dos::ReadHandle(open.ax, bytes, sizeof bytes);
                return got.carry ? static_cast<int>(got.ax) : got.ax == 5 ? 0 : 99;
            });
            EXPECT_EQ(read, 0);
        } else {
            // Left: the first, reading and denying writing.
            EXPECT_EQ(OpenInChild("C:\\TWO.DAT", kAccessWrite | kShareDenyNone), 32);
            EXPECT_EQ(OpenInChild("C:\\TWO.DAT", kAccessRead | kShareDenyNone), 0);
        }
        dos::CloseHandle(stays);
        held_.clear();
        EXPECT_EQ(OpenInChild("C:\\TWO.DAT", kAccessReadWrite | kShareDenyReadWrite), 0) << "after both";
    }
}

// A child made by fork holds the same host descriptions as its parent until
// it closes them: the parent's close still frees the file for others.
TEST_F(Processes, AForkedChildStillHoldingTheDescriptorsKeepsNothingOpen)
{
    MakeHostFile('C', "KEPT.TXT");
    uint16_t handle = MustOpen("C:\\KEPT.TXT", kAccessRead | kShareDenyReadWrite);
    doskit_test::TalkingChild holder([](doskit_test::TalkingChild &parent) { return parent.Hear() == 'e' ? 0 : 1; });
    ASSERT_TRUE(holder.Started());
    dos::CloseHandle(handle);
    EXPECT_EQ(OpenInChild("C:\\KEPT.TXT", kAccessReadWrite | kShareDenyReadWrite), 0);
    ASSERT_TRUE(holder.Tell('e'));
    EXPECT_EQ(holder.Wait(), 0) << "the child's end";
}

TEST_F(Processes, CompatibilityReadOfAReadOnlyFileCountsAsDenyWrite)
{
    MakeHostFile('C', "RO.TXT");
    chmod(Host('C', "RO.TXT").c_str(), 0444);
    held_.assign(1, MustOpen("C:\\RO.TXT", kAccessRead | kShareCompatibility));
    struct Cell {
        uint16_t mode;
        int error;
    };
    for (Cell cell : {Cell{0x00, 0}, Cell{0x20, 0}, Cell{0x40, 0}, Cell{0x10, 32}, Cell{0x30, 32}}) {
        SCOPED_TRACE(cell.mode);
        EXPECT_EQ(OpenInChild("C:\\RO.TXT", cell.mode), cell.error);
    }
    dos::CloseHandle(held_[0]);
}

TEST_F(Processes, AReplacingOpenThatConflictsLeavesTheFileWhole)
{
    MakeHostFile('C', "KEEP.TXT", "keep me");
    held_.assign(1, MustOpen("C:\\KEEP.TXT", kAccessRead | kShareDenyWrite));
    int got = InChild([] {
        dos::Registers open = dos::ExtendedOpen("C:\\KEEP.TXT", kAccessReadWrite | kShareDenyNone, 0, kCreateOrReplace);
        return open.carry ? static_cast<int>(open.ax) : 0;
    });
    EXPECT_EQ(got, 32);
    char buffer[16] = {};
    EXPECT_EQ(dos::ReadHandle(held_[0], buffer, sizeof buffer).ax, 7);
    EXPECT_STREQ(buffer, "keep me");
    dos::CloseHandle(held_[0]);
}

TEST_F(Processes, TheFileIsTheKeyNotItsName)
{
    MakeHostFile('C', "ONE.TXT");
    MakeHostFile('C', "SUB/ONE.TXT");
    ASSERT_EQ(link(Host('C', "ONE.TXT").c_str(), Host('C', "TWO.TXT").c_str()), 0);
    held_.assign(1, MustOpen("C:\\ONE.TXT", kAccessReadWrite | kShareDenyReadWrite));
    EXPECT_EQ(OpenInChild("C:\\TWO.TXT", 0x40), 32) << "the same file under another name";
    EXPECT_EQ(OpenInChild("C:\\.\\SUB\\..\\one.txt", 0x40), 32) << "another spelling";
    EXPECT_EQ(OpenInChild("C:\\SUB\\ONE.TXT", 0x12), 0) << "another file of the same name";
    dos::CloseHandle(held_[0]);
}

TEST_F(Processes, AProcessThatEndsWithoutClosingLeavesNothingBehind)
{
    MakeHostFile('C', "GONE.TXT");
    for (int signal : {0, SIGKILL}) {
        SCOPED_TRACE(signal);
        doskit_test::TalkingChild child([signal](doskit_test::TalkingChild &parent) {
            char opened = dos::ExtendedOpen("C:\\GONE.TXT", kAccessReadWrite | kShareDenyReadWrite, 0, kOpenExisting).carry ? 'n' : 'y';
            if (!parent.Tell(opened))
                return 1;
            if (signal != 0)
                pause();
            return 0;
        });
        ASSERT_TRUE(child.Started());
        ASSERT_EQ(child.Hear(), 'y') << "whether the child opened the file ('\\0': it ended without saying)";
        if (signal != 0) {
            EXPECT_EQ(Open("C:\\GONE.TXT", kAccessRead | kShareDenyNone).ax, kSharingViolation) << "while the child lives";
            child.Kill(signal);
            child.Wait();
        } else {
            EXPECT_EQ(child.Wait(), 0) << "the child's end";
        }
        dos::Registers again = Open("C:\\GONE.TXT", kAccessReadWrite | kShareDenyReadWrite);
        EXPECT_FALSE(again.carry) << doskit_test::Describe(again);
        dos::CloseHandle(again.ax);
    }
}

TEST_F(Processes, TwoProcessesRacingForDenyReadWriteNeverBothWin)
{
    MakeHostFile('C', "RACE.TXT");
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        doskit_test::TalkingChild child([](doskit_test::TalkingChild &parent) {
            if (parent.Hear() != 'g')
                return 2;
            char won = dos::ExtendedOpen("C:\\RACE.TXT", kAccessReadWrite | kShareDenyReadWrite, 0, kOpenExisting).carry ? 'n' : 'y';
            if (!parent.Tell(won) || parent.Hear() != 'e')
                return 2;
            return 0;
        });
        ASSERT_TRUE(child.Started());
        ASSERT_TRUE(child.Tell('g'));
        dos::Registers mine = Open("C:\\RACE.TXT", kAccessReadWrite | kShareDenyReadWrite);
        char won = child.Hear();
        if (!mine.carry)
            dos::CloseHandle(mine.ax);
        ASSERT_TRUE(won == 'y' || won == 'n') << "the child ended without saying";
        EXPECT_FALSE(!mine.carry && won == 'y');
        ASSERT_TRUE(child.Tell('e'));
        EXPECT_EQ(child.Wait(), 0) << "the child's end";
    }
}

// Delete, rename and attribute changes of a file that a handle holds open,
// from the holder's process and from another one.
TEST_F(Processes, NameChangesOfAnOpenFile)
{
    struct Case {
        uint16_t mode;  // of the open handle
        int error;      // of each name change while it is open
    };
    const Case cases[] = {{0x02, 32}, {0x12, 32}, {0x20, 32}, {0x31, 32}, {0x40, 0}, {0x42, 0}};
    enum Change { Delete, Rename, Attributes };
    for (const Case &test : cases) {
        for (bool otherProcess : {false, true}) {
            for (Change change : {Delete, Rename, Attributes}) {
                SCOPED_TRACE("mode " + std::to_string(test.mode) + (otherProcess ? ", other process" : ", same") +
                             ", change " + std::to_string(change));
                MakeHostFile('C', "OPEN.TXT");
                uint16_t handle = MustOpen("C:\\OPEN.TXT", test.mode);
                held_.assign(1, handle);
                auto run = [change] {
                    dos::Registers r = change == Delete   ? dos::DeleteFile("C:\\OPEN.TXT")
                                       : change == Rename ? dos::Rename("C:\\OPEN.TXT", "C:\\MOVED.TXT")
                                                          : dos::SetAttributes("C:\\OPEN.TXT", 0x20);
                    return r.carry ? static_cast<int>(r.ax) : 0;
                };
                int got = otherProcess ? InChild(run) : run();
                EXPECT_EQ(got, test.error);
                EXPECT_EQ(HostExists(Host('C', "OPEN.TXT")), got != 0 || change == Attributes);
                dos::CloseHandle(handle);
                unlink(Host('C', "OPEN.TXT").c_str());
                unlink(Host('C', "MOVED.TXT").c_str());
            }
        }
    }
    // Once closed, nothing stands in the way.
    MakeHostFile('C', "OPEN.TXT");
    dos::CloseHandle(MustOpen("C:\\OPEN.TXT", kAccessReadWrite | kShareDenyReadWrite));
    EXPECT_FALSE(dos::DeleteFile("C:\\OPEN.TXT").carry);
}

} // namespace
