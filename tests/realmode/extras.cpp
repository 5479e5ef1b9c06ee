// The handlers doskit puts in front of INT 24h and INT 23h, and the DOS
// calls behind volume labels and free space, answered by the stand-in for
// DOS where DOSBox cannot show what DOS does.
#include <gtest/gtest.h>

#include "kernel/DosExtras.h"
#include "platform/DosContract.h"
#include "platform/crt.h"
#include "support/realmode/DosIntercept.h"

namespace {

using namespace doskit;
using doskit_test::DosError;
using doskit_test::DosIntercept;
using doskit_test::DosSuccess;

// Exercises interrupt handlers and DOS wrappers at the register level. The handler tests read the
// current vector, install a handler, raise its interrupt directly and check that restoring brings
// the old vector back; an install changes machine state and has to be paired with its restore. The
// other tests queue replies, then compare the results and the registers passed. The type here
// holds a vector, equal to another when both offset and segment match.
struct Vector {
    uint16_t offset, segment;
    bool operator==(const Vector &other) const { return offset == other.offset && segment == other.segment; }
};

Vector VectorOf(uint8_t number)
{
    Vector vector;
    // Function 35h goes in AH and the interrupt number in AL, so 24h gives 3524h. DOS returns the
    // vector in ES:BX.
    uint16_t ax = static_cast<uint16_t>(0x3500 | number);
    // ES is copied to DX before the pop, because the pop brings back the caller's ES, which the
    // compiler expects to find unchanged.
    asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %%dx\n\tpopw %%es"
                 : "+a"(ax), "=b"(vector.offset), "=d"(vector.segment)
                 :
                 : "memory", "cc");
    return vector;
}

uint16_t OwnSegment()
{
    uint16_t segment;
    asm("movw %%cs, %0" : "=r"(segment));
    return segment;
}

// What the INT 24h handler answers in AL for DOS's allowed-answers bits in AH.
uint8_t CriticalAnswer(uint8_t allowed)
{
    uint16_t ax = static_cast<uint16_t>(allowed << 8);
    asm volatile("int $0x24" : "+a"(ax) : : "memory", "cc");
    return static_cast<uint8_t>(ax);
}

} // namespace

TEST(Handlers, CriticalErrorHandlerAnswersFailAndGoesOutAgain)
{
    Vector before = VectorOf(0x24);
    ASSERT_EQ(0, DosInstallCriticalErrorHandler());
    Vector in = VectorOf(0x24);
    EXPECT_EQ(OwnSegment(), in.segment);
    ASSERT_EQ(0, DosInstallCriticalErrorHandler());
    EXPECT_TRUE(in == VectorOf(0x24));         // the second install found its own handler in place
    // Fail wins where it is allowed, ignore comes next, and fail is also the answer when neither
    // is offered: 38h gives 3, 30h gives 0, 10h gives 3.
    struct Case {
        uint8_t allowed;  // AH bits: 08h fail, 10h retry, 20h ignore
        uint8_t answer;   // AL: 0 ignore, 3 fail
    } cases[] = {{0x38, 3}, {0x08, 3}, {0x30, 0}, {0x20, 0}, {0x10, 3}, {0x00, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.allowed);
        EXPECT_EQ(c.answer, CriticalAnswer(c.allowed));
    }
    // Had the second install saved its own handler as the old one, this restore would leave it in
    // place.
    EXPECT_EQ(0, DosRestoreCriticalErrorHandler());
    EXPECT_TRUE(before == VectorOf(0x24));
    EXPECT_EQ(0, DosRestoreCriticalErrorHandler());
    EXPECT_TRUE(before == VectorOf(0x24));
}

TEST(Handlers, BreakHandlerNotesEachBreakOnce)
{
    Vector before = VectorOf(0x23);
    ASSERT_EQ(0, DosInstallBreakHandler());
    EXPECT_EQ(OwnSegment(), VectorOf(0x23).segment);
    EXPECT_FALSE(DosBreakSeen());
    asm volatile("int $0x23" : : : "memory", "cc");
    asm volatile("int $0x23" : : : "memory", "cc");
    EXPECT_TRUE(DosBreakSeen());               // two breaks before the poll: one answer
    // The poll above cleared the note.
    EXPECT_FALSE(DosBreakSeen());
    EXPECT_EQ(0, DosRestoreBreakHandler());
    EXPECT_TRUE(before == VectorOf(0x23));
}

TEST(ExtendedError, RegistersOf59h)
{
    DosIntercept dos;
    dos.Take(0x59);
    // BH is the class, BL the action and CH the locus, so 0507h gives 5 and 7, and 02FFh gives 2;
    // the FFh in CL must not leak into the locus.
    dos.Reply(DosSuccess(kNotReady).Bx(0x0507).Cx(0x02FF));
    ExtendedError info = {};
    EXPECT_EQ(0, DosQExtendedError(&info));
    EXPECT_EQ(kNotReady, info.error);
    EXPECT_EQ(5, info.errorClass);
    EXPECT_EQ(7, info.action);
    EXPECT_EQ(2, info.locus);
    ASSERT_EQ(1, dos.Calls());
    EXPECT_EQ(0x5900, dos.Call(0).in.ax);
    EXPECT_EQ(0, dos.Call(0).in.bx);
}

TEST(VolumeLabel, OldLabelDeletedThenNewOneCreatedAndClosed)
{
    DosIntercept dos;
    dos.Take(0x13);
    dos.Take(0x16);
    dos.Take(0x10);
    dos.Reply(DosSuccess(0));
    dos.Reply(DosSuccess(0));
    dos.Reply(DosSuccess(0));
    EXPECT_EQ(0, DosSetVolumeLabel(1, "floppy"));
    ASSERT_EQ(3, dos.Calls());
    EXPECT_EQ(0x1300, dos.Call(0).in.ax);
    EXPECT_EQ(0x1600, dos.Call(1).in.ax);
    EXPECT_EQ(0x1000, dos.Call(2).in.ax);
    EXPECT_EQ(dos.Call(1).in.dx, dos.Call(2).in.dx);   // the one FCB is closed
    // FFh marks the extended form, and a zero byte follows it, so it reads as a string of one
    // character.
    EXPECT_STREQ("\xFF", dos.Call(1).atDsDx);       // an extended FCB
}

TEST(VolumeLabel, FailuresComeFromTheExtendedError)
{
    struct Case {
        const char *what;
        // AL is 0 for success and FFh for failure; the matching error is what 59h then returns in
        // AX. A missing old label is tolerated, giving 13h, 59h, 16h and 10h, four calls, while
        // write protection stops after 13h and 59h.
        uint16_t deleteAl, deleteError, createAl, createError;
        uint16_t result;
        uint16_t calls;  // of 13h, 16h, 10h and 59h
    } cases[] = {
        {"no old label", 0xFF, kFileNotFound, 0, 0, 0, 4},
        {"write-protected", 0xFF, kWriteProtected, 0, 0, kWriteProtected, 2},
        {"create refused", 0, 0, 0xFF, kAccessDenied, kAccessDenied, 3},
        {"no reason given", 0, 0, 0xFF, 0, kAccessDenied, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DosIntercept dos;
        dos.Take(0x13);
        dos.Take(0x16);
        dos.Take(0x10);
        dos.Take(0x59);
        dos.Reply(DosSuccess(c.deleteAl));
        // Replies are used in order whatever the function, so the one for 59h is queued only when
        // the call before it fails.
        if (c.deleteAl != 0)
            dos.Reply(DosSuccess(c.deleteError));
        dos.Reply(DosSuccess(c.createAl));
        if (c.createAl != 0)
            dos.Reply(DosSuccess(c.createError));
        dos.Reply(DosSuccess(0));
        EXPECT_EQ(c.result, DosSetVolumeLabel(3, "LABEL"));
        EXPECT_EQ(c.calls, dos.Calls());
    }
}

TEST(FreeSpace, FatThirtyTwoCallFirstThenTheOldOne)
{
    DosIntercept dos;
    dos.Take(0x73);
    dos.Take(0x36);
    dos.Reply(DosSuccess(0x7300));                 // a DOS without 7303h leaves AX
    // Sectors per cluster in AX, free clusters in BX, bytes per sector in CX, total clusters in
    // DX: 8 * 100 * 512 is 409600 bytes free, and 8 * 1000 * 512 is 4096000 in total.
    dos.Reply(DosSuccess(8).Bx(100).Cx(512).Dx(1000));
    uint64_t free = 0, total = 0;
    EXPECT_EQ(0, DosQFreeSpace64(3, &free, &total));
    EXPECT_EQ(100u * 8 * 512, free);
    EXPECT_EQ(1000u * 8 * 512, total);
    ASSERT_EQ(2, dos.Calls());
    EXPECT_EQ(0x7303, dos.Call(0).in.ax);
    EXPECT_STREQ("C:\\", dos.Call(0).atDsDx);
    EXPECT_EQ(sizeof(dos::ExtendedFreeSpace), dos.Call(0).in.cx);
    EXPECT_EQ(0x3600, dos.Call(1).in.ax);
    EXPECT_EQ(3, dos.Call(1).in.dx);
}

TEST(FreeSpace, NoSuchDriveIsInvalidDrive)
{
    DosIntercept dos;
    dos.Take(0x36);
    // 36h reports an invalid drive by FFFFh in AX, not by the carry flag.
    dos.Reply(DosSuccess(0xFFFF));
    uint32_t free = 1, total = 1;
    EXPECT_EQ(kInvalidDrive, DosQFreeSpace(5, &free, &total));
    // On failure the free count keeps the 1 it started with.
    EXPECT_EQ(1u, free);
}
