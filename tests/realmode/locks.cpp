// Byte-range locks as DOS sees them: function 5Ch with AL 1 to unlock and
// 0 to lock, BX the handle, CX:DX the offset and SI:DI the length (high words
// in CX and SI), unlock before lock, and no lock after a failed unlock.
#include <gtest/gtest.h>

#include "files/DiskFile.h"
#include "kernel/DosCalls.h"
#include "platform/DosContract.h"
#include "support/realmode/DosIntercept.h"

namespace {

using doskit::kInvalidFunction;
using doskit::kInvalidHandle;
using doskit::kLockViolation;
using doskit_test::DosError;
using doskit_test::DosIntercept;
using doskit_test::DosReply;
using doskit_test::DosSuccess;

// The 5Ch call expected for a range: AX, then CX, DX, SI, DI.
struct LockCall {
    // The order matches the brace initialisers below, so moving a field would change the expected
    // registers without a compile error.
    uint16_t ax, cx, dx, si, di;
};

// Compares the registers recorded for call n. That call must have taken place, which is why the
// tests assert the call count first. The handle is kept apart from the expected words because BX
// is the same for an unlock and the lock after it.
void ExpectLockCall(const DosIntercept &dos, uint16_t n, uint16_t handle, const LockCall &expected)
{
    SCOPED_TRACE(testing::Message() << "call " << n);
    const doskit_test::DosRegisters &r = dos.Call(n).in;
    EXPECT_EQ(expected.ax, r.ax);
    EXPECT_EQ(handle, r.bx);
    EXPECT_EQ(expected.cx, r.cx);
    EXPECT_EQ(expected.dx, r.dx);
    EXPECT_EQ(expected.si, r.si);
    EXPECT_EQ(expected.di, r.di);
}

TEST(Locks, DosFileLocksAsksDosStepByStep)
{
    // The offset 12345678h splits into 1234h and 5678h. The length 0000ABCDh has the top bit of
    // its low word set, yet SI must stay 0: the low word is not sign-extended.
    const FILELOCK unlock = {0x12345678, 0x0000ABCD};
    const FILELOCK lock = {0x00010002, 0x7FFF8000};
    const LockCall unlockCall = {0x5C01, 0x1234, 0x5678, 0x0000, 0xABCD};
    const LockCall lockCall = {0x5C00, 0x0001, 0x0002, 0x7FFF, 0x8000};
    const DosReply ok = DosSuccess(0);
    struct Case {
        const char *what;
        const FILELOCK *unlock;
        const FILELOCK *lock;
        // The replies follow the calls made, not the names unlock and lock: with a lock alone,
        // first answers the lock.
        DosReply first, second;
        uint16_t result;
        uint16_t calls;
    };
    const Case cases[] = {
        {"neither range", nullptr, nullptr, ok, ok, 0, 0},
        {"lock only", nullptr, &lock, ok, ok, 0, 1},
        {"unlock only", &unlock, nullptr, ok, ok, 0, 1},
        {"both", &unlock, &lock, ok, ok, 0, 2},
        {"lock refused", nullptr, &lock, DosError(kLockViolation), ok, kLockViolation, 1},
        {"unlock refused: no lock tried", &unlock, &lock, DosError(kLockViolation), ok, kLockViolation, 1},
        {"unlock done, lock refused", &unlock, &lock, ok, DosError(kLockViolation), kLockViolation, 2},
        {"no file sharing", &unlock, nullptr, DosError(kInvalidFunction), ok, kInvalidFunction, 1},
        {"handle not open", nullptr, &lock, DosError(kInvalidHandle), ok, kInvalidHandle, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DosIntercept dos;
        dos.Take(0x5C);
        dos.Reply(c.first);
        dos.Reply(c.second);
        EXPECT_EQ(c.result, DosFileLocks(7, c.unlock, c.lock));
        ASSERT_EQ(c.calls, dos.Calls());
        uint16_t n = 0;
        // The index moves on only if an unlock was expected, so the lock is call 1 after an unlock
        // and call 0 alone.
        if (c.unlock)
            ExpectLockCall(dos, n++, 7, unlockCall);
        // After a refused unlock both n and calls are 1, so no lock is looked for.
        if (c.lock && n < c.calls)
            ExpectLockCall(dos, n, 7, lockCall);
    }
}

TEST(Locks, RangesGoToDosAsTheirThirtyTwoBits)
{
    struct Case {
        FILELOCK range;
        LockCall call;
    };
    // The signed fields pass as bare bits: -1 becomes FFFFh in both words, and INT32_MIN becomes
    // 8000h and 0000h. FFFFh and 10000h sit on either side of the carry into the high word.
    const Case cases[] = {
        {{0, 1}, {0x5C00, 0x0000, 0x0000, 0x0000, 0x0001}},
        {{0x0000FFFF, 0x00010000}, {0x5C00, 0x0000, 0xFFFF, 0x0001, 0x0000}},
        {{-1, -1}, {0x5C00, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},
        {{INT32_MIN, INT32_MAX}, {0x5C00, 0x8000, 0x0000, 0x7FFF, 0xFFFF}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.range.lOffset << ", length " << c.range.lRange);
        DosIntercept dos;
        dos.Take(0x5C);
        dos.Reply(DosSuccess(0));
        // Handles are words to DOS: -1 reaches it as FFFFh.
        EXPECT_EQ(0, DosFileLocks(-1, nullptr, &c.range));
        ASSERT_EQ(1, dos.Calls());
        ExpectLockCall(dos, 0, 0xFFFF, c.call);
    }
}

TEST(Locks, DiskFileLockLocksOrUnlocksThroughItsHandle)
{
    struct Case {
        bool lock;
        uint16_t error;
        uint16_t ax;
    };
    const Case cases[] = {
        {true, 0, 0x5C00},
        {false, 0, 0x5C01},
        {true, kLockViolation, 0x5C00},
        {false, kLockViolation, 0x5C01},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "lock " << c.lock << ", DOS error " << c.error);
        DiskFile file("C:\\LOCKED.DAT");
        // The handle is put in by hand, so Lock runs without an open and the number expected in BX
        // is known.
        file.handle = 12;
        DosIntercept dos;
        dos.Take(0x5C);
        dos.Reply(c.error != 0 ? DosError(c.error) : DosSuccess(0));
        // The four words differ, so swapped halves, or offset and length exchanged, would show.
        EXPECT_EQ(c.error, file.Lock(0x00030004, 0x00050006, c.lock));
        EXPECT_EQ(c.error, file.lastError);
        // A refused lock or unlock must leave the handle as it was.
        EXPECT_EQ(12, file.handle);
        ASSERT_EQ(1, dos.Calls());
        ExpectLockCall(dos, 0, 12, {c.ax, 0x0003, 0x0004, 0x0005, 0x0006});
    }
}

} // namespace
