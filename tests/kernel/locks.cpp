// Byte-range locks: DosFileLocks between two handles of one file.
#include <gtest/gtest.h>

#include "kernel/DosCalls.h"
#include "support/ScratchFiles.h"
#include "support/Target.h"
#include "ScratchDir.h"

namespace {

using doskit::kLockViolation;

// Two handles on one 20-byte file let a range locked through one be tried through the other. SetUp
// writes the file and opens it twice with deny-none sharing, so that only byte locks can make one
// handle refuse the other. The tests lock and unlock through the static helpers, or call
// DosFileLocks directly when one call must do both, and TearDown closes the handles before the
// base class tears down.
class LockTest : public ScratchDir {
public:
    LockTest() : ScratchDir("C:\\K_LOCKS") {}

protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        ASSERT_EQ(0, doskit_test::WriteFile(At("LOCKED.DAT"), "0123456789abcdefghij"));
        first_ = Open();
        second_ = Open();
    }
    void TearDown() override
    {
        // May get -1 when a test has closed the handle itself; the result is ignored for that
        // reason.
        DosClose(first_);
        DosClose(second_);
        ScratchDir::TearDown();
    }

    HFILE Open()
    {
        HFILE handle = -1;
        uint16_t action = 0;
        // EXPECT and not ASSERT, since a fatal assertion can only return from a void function.
        EXPECT_EQ(0, DosOpen(At("LOCKED.DAT"), &handle, &action, 0, 0, doskit::kOpenExisting, doskit::kAccessReadWrite | doskit::kShareDenyNone, 0));
        return handle;
    }

    // Locks the range through the handle: 0 or the DOS error.
    static uint16_t Lock(HFILE handle, int32_t offset, int32_t length)
    {
        FILELOCK range = {offset, length};
        // The second argument is the range to unlock and the third the range to lock; null leaves
        // that half out.
        return DosFileLocks(handle, nullptr, &range);
    }
    static uint16_t Unlock(HFILE handle, int32_t offset, int32_t length)
    {
        FILELOCK range = {offset, length};
        return DosFileLocks(handle, &range, nullptr);
    }

    HFILE first_ = -1;
    HFILE second_ = -1;
};

TEST_F(LockTest, NoRangesIsSuccess)
{
    EXPECT_EQ(0, DosFileLocks(first_, nullptr, nullptr));
}

TEST_F(LockTest, LockedRangeRefusesOtherHandles)
{
    SKIP_WHERE_DOS_DEPARTS(NoFileSharing);
    // Locks bytes 5 to 9, so {2, 4}, which ends at byte 5, already touches it.
    ASSERT_EQ(0, Lock(first_, 5, 5));
    struct Case {
        int32_t offset;
        int32_t length;
        uint16_t result;
    };
    const Case cases[] = {
        {0, 5, 0},                // just before
        {10, 3, 0},               // just after
        {9, 1, kLockViolation},   // last locked byte
        {2, 4, kLockViolation},   // overlaps the start
        {0, 20, kLockViolation},  // covers it
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << ", length " << c.length);
        EXPECT_EQ(c.result, Lock(second_, c.offset, c.length));
        if (c.result == 0) {
            // Given back at once: a lock kept on 0 to 4 would make the later {2, 4} fail for the
            // wrong reason.
            EXPECT_EQ(0, Unlock(second_, c.offset, c.length));
        }
    }
    // The owner cannot lock it twice either.
    EXPECT_EQ(kLockViolation, Lock(first_, 5, 5));

    char buffer[4];
    // Preset to 99 so that the 0 expected after the refused read shows the call stored it.
    uint16_t count = 99;
    EXPECT_EQ(0, DosChgFilePtr(second_, 6, 0, nullptr));
    EXPECT_EQ(kLockViolation, DosRead(second_, buffer, 2, &count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(0, DosChgFilePtr(second_, 0, 0, nullptr));
    EXPECT_EQ(0, DosRead(second_, buffer, 4, &count));
    EXPECT_EQ(4, count);
    // Bytes 8 and 9 are both inside the lock.
    EXPECT_EQ(0, DosChgFilePtr(second_, 8, 0, nullptr));
    EXPECT_EQ(kLockViolation, DosWrite(second_, "zz", 2, &count));
    EXPECT_EQ(0, count);

    EXPECT_EQ(0, Unlock(first_, 5, 5));
    EXPECT_EQ(0, Lock(second_, 5, 5));
}

TEST_F(LockTest, UnlockNeedsTheExactRangeOfTheSameHandle)
{
    SKIP_WHERE_DOS_DEPARTS(NoFileSharing);
    // Locks bytes 4 to 11. The failed unlocks below must leave this lock whole, or the exact one
    // would fail too.
    ASSERT_EQ(0, Lock(first_, 4, 8));
    EXPECT_EQ(kLockViolation, Unlock(first_, 4, 4));   // part of it
    EXPECT_EQ(kLockViolation, Unlock(first_, 0, 20));  // more than it
    EXPECT_EQ(kLockViolation, Unlock(second_, 4, 8));  // another handle's lock
    EXPECT_EQ(kLockViolation, Unlock(first_, 14, 2));  // nothing locked there
    EXPECT_EQ(0, Unlock(first_, 4, 8));
    EXPECT_EQ(kLockViolation, Unlock(first_, 4, 8));   // not any more
}

TEST_F(LockTest, FailedUnlockSkipsTheLock)
{
    SKIP_WHERE_DOS_DEPARTS(NoFileSharing);
    FILELOCK notLocked = {0, 2};
    FILELOCK wanted = {10, 2};
    EXPECT_EQ(kLockViolation, DosFileLocks(first_, &notLocked, &wanted));
    // The lock was not tried: the other handle can take the range.
    EXPECT_EQ(0, Lock(second_, 10, 2));
}

TEST_F(LockTest, UnlockThenLockMovesALock)
{
    SKIP_WHERE_DOS_DEPARTS(NoFileSharing);
    ASSERT_EQ(0, Lock(first_, 0, 4));
    FILELOCK from = {0, 4};
    FILELOCK to = {8, 4};
    EXPECT_EQ(0, DosFileLocks(first_, &from, &to));
    EXPECT_EQ(0, Lock(second_, 0, 4));
    EXPECT_EQ(kLockViolation, Lock(second_, 8, 4));
}

TEST_F(LockTest, RangesUseAllThirtyTwoBits)
{
    SKIP_WHERE_DOS_DEPARTS(NoFileSharing);
    // Covers 0x12345678 to 0x12345687, far past the end of the file: a lock need not lie over
    // existing bytes.
    ASSERT_EQ(0, Lock(first_, 0x12345678, 0x10));
    EXPECT_EQ(kLockViolation, Lock(second_, 0x12345680, 1));
    // Would clash with the first lock if only the low 16 bits were compared.
    EXPECT_EQ(0, Lock(second_, 0x00005678, 0x10));       // same low word
    EXPECT_EQ(0, Lock(second_, 0x12340000, 0x5678));      // ends just before
    EXPECT_EQ(kLockViolation, Lock(second_, 0x12300000, 0x00045679)); // one byte in
}

TEST_F(LockTest, CloseReleasesTheHandlesLocks)
{
    SKIP_WHERE_DOS_DEPARTS(NoFileSharing);
    ASSERT_EQ(0, Lock(first_, 0, 10));
    ASSERT_EQ(0, DosClose(first_));
    // Keeps TearDown from closing that handle number a second time.
    first_ = -1;
    EXPECT_EQ(0, Lock(second_, 0, 10));
}

TEST_F(LockTest, HandleNotOpen)
{
    SKIP_WHERE_DOS_DEPARTS(LockCallUnsupported);
    // 6 is DOS's invalid handle error.
    EXPECT_EQ(6, Lock(-1, 0, 1));
    EXPECT_EQ(6, Unlock(-1, 0, 1));
}

} // namespace
