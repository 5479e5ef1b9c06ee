// Byte-range locks between handles and between processes, and the sharing
// rules between the handles of one process.
#include "HostedFixture.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace doskit;
using doskit_test::HostedDos;

namespace {

class Locks : public HostedDos {
protected:
    void SetUp() override
    {
        HostedDos::SetUp();
        MakeHostFile('C', "DATA.BIN", std::string(256, 'x'));
        first_ = MustOpen("C:\\DATA.BIN", kAccessReadWrite | kShareDenyNone);
        second_ = MustOpen("C:\\DATA.BIN", kAccessReadWrite | kShareDenyNone);
    }

    uint16_t first_ = 0, second_ = 0;
};

TEST_F(Locks, TwoHandlesOfOneProcessConflict)
{
    ASSERT_FALSE(dos::LockRange(first_, false, 10, 20).carry);
    struct Case {
        uint32_t offset, length;
        uint16_t error; // of a lock through the second handle
    };
    const Case cases[] = {
        {0, 10, 0}, {30, 5, 0}, {29, 1, 33}, {9, 2, 33}, {15, 1, 33}, {0, 0xFFFFFFFF, 33},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(std::to_string(test.offset) + "+" + std::to_string(test.length));
        EXPECT_EQ(dos::LockRange(second_, false, test.offset, test.length).ax, test.error);
        if (test.error == 0) {
            EXPECT_FALSE(dos::LockRange(second_, true, test.offset, test.length).carry);
        }
    }
    // The owner overlapping its own lock is refused too.
    EXPECT_EQ(dos::LockRange(first_, false, 15, 10).ax, kLockViolation);
    // Reads and writes over the range through the other handle.
    char buffer[8];
    dos::MoveFilePointer(second_, 0, 8);
    EXPECT_EQ(dos::ReadHandle(second_, buffer, 4).ax, 33);
    EXPECT_EQ(dos::WriteHandle(second_, "abcd", 4).ax, 33);
    dos::MoveFilePointer(second_, 0, 0);
    EXPECT_EQ(dos::ReadHandle(second_, buffer, 8).ax, 8) << "before the range";
    dos::MoveFilePointer(first_, 0, 12);
    EXPECT_EQ(dos::ReadHandle(first_, buffer, 4).ax, 4) << "the owner may";
}

TEST_F(Locks, UnlockOnlyAnExactRangeOfTheSameHandle)
{
    ASSERT_FALSE(dos::LockRange(first_, false, 100, 50).carry);
    struct Case {
        uint16_t handle;
        uint32_t offset, length;
    };
    for (Case test : {Case{first_, 100, 49}, Case{first_, 101, 49}, Case{first_, 100, 51},
                      Case{first_, 0, 200}, Case{second_, 100, 50}}) {
        SCOPED_TRACE(std::to_string(test.offset) + "+" + std::to_string(test.length));
        EXPECT_EQ(dos::LockRange(test.handle, true, test.offset, test.length).ax, kLockViolation);
    }
    EXPECT_FALSE(dos::LockRange(first_, true, 100, 50).carry);
    EXPECT_EQ(dos::LockRange(first_, true, 100, 50).ax, kLockViolation) << "only once";
    EXPECT_FALSE(dos::LockRange(second_, false, 100, 50).carry);
}

TEST_F(Locks, FullThirtyTwoBitRangesAndLocksGoWithClose)
{
    ASSERT_FALSE(dos::LockRange(first_, false, 0xFFFFFF00u, 0x100).carry);
    EXPECT_EQ(dos::LockRange(second_, false, 0xFFFFFFFFu, 1).ax, kLockViolation);
    EXPECT_FALSE(dos::LockRange(second_, false, 0x7FFFFFFFu, 0x80000000u - 0x100).carry) << "just below";
    ASSERT_FALSE(dos::LockRange(first_, false, 0, 1).carry);
    EXPECT_FALSE(dos::CloseHandle(first_).carry);
    EXPECT_FALSE(dos::LockRange(second_, false, 0xFFFFFFFFu, 1).carry);
    EXPECT_FALSE(dos::LockRange(second_, false, 0, 1).carry);
    EXPECT_EQ(dos::LockRange(first_, false, 0, 1).ax, kInvalidHandle);
    EXPECT_EQ(dos::LockRange(0, false, 0, 1).ax, kInvalidFunction) << "not on a device";
}

TEST_F(Locks, OtherProcessesSeeTheLocks)
{
    ASSERT_FALSE(dos::LockRange(first_, false, 10, 20).carry);
    // The child opens its own handle and reports what it met as bits.
    int status = InChild(
        [](void *) {
            dos::Registers open = dos::ExtendedOpen("C:\\DATA.BIN", kAccessReadWrite | kShareDenyNone, 0, kOpenExisting);
            if (open.carry)
                return 1;
            uint16_t h = open.ax;
            char buffer[4];
            int bits = 0;
            if (dos::LockRange(h, false, 15, 1).ax != kLockViolation)
                bits |= 2;
            if (dos::LockRange(h, false, 30, 10).carry)
                bits |= 4;
            dos::MoveFilePointer(h, 0, 12);
            if (dos::ReadHandle(h, buffer, 2).ax != 33)
                bits |= 8;
            if (dos::WriteHandle(h, "zz", 2).ax != 33)
                bits |= 16;
            return bits;
        },
        nullptr);
    EXPECT_EQ(status, 0) << "bits: 1 open, 2 lock, 4 free lock, 8 read, 16 write";
    // The child's lock on 30..39 went with its end.
    EXPECT_FALSE(dos::LockRange(first_, false, 30, 10).carry);
}

// Reads and writes ask nobody while no process holds a lock, so the count
// that tells them must follow every lock: taken, given back, gone with a
// close, and kept while a child made by fork closes its copy of the handle.
TEST_F(Locks, WritesOfOtherHandlesAndProcessesMeetEveryLockHeld)
{
    auto childWrite = [this]() {
        return InChild(
            [](void *) {
                dos::Registers open = dos::ExtendedOpen("C:\\DATA.BIN", kAccessReadWrite | kShareDenyNone, 0, kOpenExisting);
                if (open.carry)
                    return 255;
                dos::MoveFilePointer(open.ax, 0, 12);
                dos::Registers wrote = dos::WriteHandle(open.ax, "zz", 2);
                return wrote.carry ? static_cast<int>(wrote.ax) : 0;
            },
            nullptr);
    };
    auto writeThrough = [](uint16_t handle) {
        dos::MoveFilePointer(handle, 0, 12);
        dos::Registers wrote = dos::WriteHandle(handle, "yy", 2);
        return wrote.carry ? wrote.ax : 0;
    };
    EXPECT_EQ(childWrite(), 0);
    ASSERT_FALSE(dos::LockRange(first_, false, 10, 20).carry);
    EXPECT_EQ(writeThrough(second_), kLockViolation);
    EXPECT_EQ(writeThrough(first_), 0) << "the holder's own handle";
    // The child starts by closing its copies of this process's handles.
    EXPECT_EQ(childWrite(), kLockViolation);
    EXPECT_EQ(childWrite(), kLockViolation) << "still held after a child closed its copies";
    ASSERT_FALSE(dos::LockRange(first_, true, 10, 20).carry);
    EXPECT_EQ(writeThrough(second_), 0);
    EXPECT_EQ(childWrite(), 0);
    ASSERT_FALSE(dos::LockRange(first_, false, 10, 20).carry);
    EXPECT_EQ(dos::LockRange(second_, false, 12, 1).ax, kLockViolation) << "refused: nothing to count";
    ASSERT_FALSE(dos::CloseHandle(first_).carry);
    EXPECT_EQ(writeThrough(second_), 0) << "the lock went with the close";
    EXPECT_EQ(childWrite(), 0);
}

// A file the host lets nobody write (here immutable, which binds root too; a
// read-only file or medium does the same for a user): each process's handle
// holds only a shared host lock, and still the two processes' locks conflict.
TEST_F(HostedDos, LocksOfProcessesThatCanOnlyReadTheFileConflict)
{
    MakeHostFile('C', "FIXED.BIN", std::string(64, 'x'));
    std::string path = Host('C', "FIXED.BIN");
    auto setImmutable = [&path](bool on) {
        int fd = open(path.c_str(), O_RDONLY);
        int flags = 0;
        bool done = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0)
            close(fd);
        return done;
    };
    if (!setImmutable(true))
        GTEST_SKIP() << "no immutable files here";
    uint16_t handle = MustOpen("C:\\FIXED.BIN", kAccessRead | kShareDenyNone);
    EXPECT_FALSE(dos::LockRange(handle, false, 10, 20).carry);
    int status = InChild(
        [](void *) {
            dos::Registers open = dos::ExtendedOpen("C:\\FIXED.BIN", kAccessRead | kShareDenyNone, 0, kOpenExisting);
            if (open.carry)
                return 1;
            int bits = 0;
            if (dos::LockRange(open.ax, false, 29, 2).ax != kLockViolation)
                bits |= 2;
            if (dos::LockRange(open.ax, false, 30, 10).carry)
                bits |= 4;
            return bits;
        },
        nullptr);
    EXPECT_EQ(status, 0) << "bits: 1 open, 2 overlapping lock, 4 free lock";
    dos::CloseHandle(handle);
    EXPECT_TRUE(setImmutable(false));
}

// Sharing between handles of one process: the first open holds a mode, the
// second asks for one; each cell says whether the second succeeds.
TEST_F(HostedDos, SharingTableBetweenHandles)
{
    MakeHostFile('C', "SHARE.TXT");
    MakeHostFile('C', "RO.TXT");
    chmod(Host('C', "RO.TXT").c_str(), 0444);
    // Modes: access 0 read, 1 write, 2 both; sharing 0 compatibility,
    // 1 deny read-write, 2 deny write, 3 deny read, 4 deny none.
    struct Cell {
        uint16_t first, second;
        bool allowed;
    };
    const Cell cells[] = {
        // Compatibility opens share with each other, nothing else.
        {0x02, 0x02, true}, {0x00, 0x01, true}, {0x02, 0x42, false}, {0x42, 0x02, false},
        {0x40, 0x00, false}, {0x00, 0x40, false}, {0x12, 0x00, false},
        // Deny read-write lets nobody in, and comes in only alone.
        {0x10, 0x40, false}, {0x40, 0x10, false}, {0x12, 0x12, false},
        // Deny write: others may read, and its own access must be allowed.
        {0x20, 0x20, true}, {0x20, 0x40, true}, {0x20, 0x41, false}, {0x20, 0x42, false},
        {0x42, 0x20, false}, {0x40, 0x20, true}, {0x22, 0x40, true},
        {0x22, 0x20, false},  // the second denies writing, the first writes
        // Deny read: others may write only.
        {0x31, 0x41, true}, {0x31, 0x40, false}, {0x31, 0x31, true}, {0x30, 0x41, true}, {0x30, 0x42, false},
        {0x41, 0x31, true}, {0x42, 0x31, false},
        // Deny none: anything whose own sharing allows the first.
        {0x42, 0x42, true}, {0x42, 0x40, true}, {0x42, 0x22, false}, {0x40, 0x22, true},
        {0x41, 0x32, true}, {0x42, 0x32, false}, {0x41, 0x31, true},
    };
    for (const Cell &cell : cells) {
        SCOPED_TRACE(std::to_string(cell.first) + " then " + std::to_string(cell.second));
        dos::Registers first = Open("C:\\SHARE.TXT", cell.first);
        ASSERT_FALSE(first.carry);
        dos::Registers second = Open("C:\\SHARE.TXT", cell.second);
        EXPECT_EQ(!second.carry, cell.allowed) << doskit_test::Describe(second);
        if (second.carry) {
            EXPECT_EQ(second.ax, kSharingViolation);
        } else {
            dos::CloseHandle(second.ax);
        }
        dos::CloseHandle(first.ax);
    }
    // A compatibility open for reading of a read-only file counts as deny write.
    dos::Registers ro = Open("C:\\RO.TXT", kAccessRead | kShareCompatibility);
    ASSERT_FALSE(ro.carry);
    dos::Registers other = Open("C:\\RO.TXT", kAccessRead | kShareDenyNone);
    EXPECT_FALSE(other.carry) << "a reader in deny none is let in";
    dos::CloseHandle(other.ax);
    dos::CloseHandle(ro.ax);
    dos::Registers denying = Open("C:\\RO.TXT", kAccessRead | kShareDenyWrite);
    ASSERT_FALSE(denying.carry);
    ro = Open("C:\\RO.TXT", kAccessRead | kShareCompatibility);
    EXPECT_FALSE(ro.carry) << "and it joins a deny write reader";
    dos::CloseHandle(ro.ax);
    dos::CloseHandle(denying.ax);
}

} // namespace
