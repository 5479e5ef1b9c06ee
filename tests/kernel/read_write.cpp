// Reading, writing, seeking and sizing open files: DosRead, DosWrite,
// DosChgFilePtr, DosNewSize, DosBufReset, DosQFileInfo, DosSetFileInfo, DosSetMaxFH.
#include <gtest/gtest.h>

#include "kernel/DosCalls.h"
#include "support/ScratchFiles.h"
#include "support/Target.h"
#include "ScratchDir.h"

namespace {

// Works on real files in a scratch directory and checks each call by what it returns and what the
// file then holds. Most tests make a file with OpenWith, act on the open handle, close it and
// compare the content by name through FileHolds. The position of the file pointer is found by
// reading a byte with NextByte, which itself moves the pointer on. Values such as 99 or 0xDEADBEEF
// are put into variables beforehand, so that a call that writes them can be told from one that
// leaves them alone.
const uint16_t kReadWriteDenyNone = doskit::kAccessReadWrite | doskit::kShareDenyNone;

class ReadWriteTest : public ScratchDir {
public:
    ReadWriteTest() : ScratchDir("C:\\K_RW") {}

protected:
    // Makes the file with the text and opens it for reading and writing.
    HFILE OpenWith(const char *name, const char *text)
    {
        // These are EXPECT and not ASSERT because an ASSERT returns without a value, which does
        // not compile in a function that returns a handle. After a failed open the caller
        // therefore still goes on, with whatever is in handle.
        EXPECT_EQ(0, doskit_test::WriteFile(At(name), text));
        HFILE handle = -1;
        uint16_t action = 0;
        EXPECT_EQ(0, DosOpen(At(name), &handle, &action, 0, 0, doskit::kOpenExisting, kReadWriteDenyNone, 0));
        return handle;
    }
};

// The file pointer, found by reading what follows it.
char NextByte(HFILE handle)
{
    // A failed read and the end of the file both come out as 0. A zero byte in the file would look
    // the same, so the test contents hold none.
    char c = 0;
    uint16_t count = 0;
    DosRead(handle, &c, 1, &count);
    return count == 1 ? c : 0;
}

TEST_F(ReadWriteTest, ReadGivesTheBytesThenZeroAtTheEnd)
{
    HFILE handle = OpenWith("READ.TXT", "0123456789");
    char buffer[8];
    uint16_t count = 99;
    EXPECT_EQ(0, DosRead(handle, buffer, 4, &count));
    EXPECT_EQ(4, count);
    EXPECT_EQ(0, memcmp(buffer, "0123", 4));
    // Asks for 8 bytes where 6 are left: a short read is a success, and only the count tells how
    // much arrived.
    EXPECT_EQ(0, DosRead(handle, buffer, sizeof buffer, &count));
    EXPECT_EQ(6, count);
    EXPECT_EQ(0, memcmp(buffer, "456789", 6));
    // Set back to 99, so that the 0 expected next must have been stored by the read at the end of
    // the file.
    count = 99;
    EXPECT_EQ(0, DosRead(handle, buffer, sizeof buffer, &count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(0, DosRead(handle, buffer, 0, &count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(0, DosClose(handle));
}

TEST_F(ReadWriteTest, FailedTransfersCountZero)
{
    char buffer[4];
    uint16_t count = 99;
    EXPECT_EQ(doskit::kInvalidHandle, DosRead(-1, buffer, sizeof buffer, &count));
    EXPECT_EQ(0, count);
    // Set again before the second call, because the first one has just left 0 here.
    count = 99;
    EXPECT_EQ(doskit::kInvalidHandle, DosWrite(180, "ab", 2, &count));
    EXPECT_EQ(0, count);
}

TEST_F(ReadWriteTest, WriteOfZeroBytesCutsTheFileAtThePointer)
{
    HFILE handle = OpenWith("CUT.TXT", "0123456789");
    uint32_t untouched = 0xDEADBEEF;
    // Leaves bytes 0 to 3 in front of the pointer and 6 bytes behind it for the cut to remove.
    EXPECT_EQ(0, DosChgFilePtr(handle, 4, 0, &untouched));
    uint16_t count = 99;
    EXPECT_EQ(0, DosWrite(handle, "", 0, &count));
    EXPECT_EQ(0, count);
    // Lands at offset 4, now the end, which gives 6 bytes. Had the empty write done nothing, the
    // file would end as "0123ab6789".
    EXPECT_EQ(0, DosWrite(handle, "ab", 2, &count));
    EXPECT_EQ(2, count);
    EXPECT_EQ(0, DosClose(handle));
    EXPECT_TRUE(doskit_test::FileHolds(At("CUT.TXT"), "0123ab"));
}

TEST_F(ReadWriteTest, SeekMethodsAndTheUnwrittenPosition)
{
    // Ten letters, so that the byte read names its own offset: A is 0 and J is 9.
    HFILE handle = OpenWith("SEEK.TXT", "ABCDEFGHIJ");
    struct Case {
        int32_t distance;
        uint16_t method;
        char next; // byte read after the seek, 0 at the end
    };
    // Each seek starts where the last case's one-byte read left the pointer.
    const Case cases[] = {
        {3, 0, 'D'},   // from the start
        {2, 1, 'G'},   // from the current position (4)
        {-2, 2, 'I'},  // from the end
        {-3, 1, 'G'},  // backwards from the current position (9)
        {0, 2, 0},     // at the end
        {0, 0, 'A'},
        {20, 0, 0},    // beyond the end
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << ", method " << c.method);
        uint32_t untouched = 0xDEADBEEF;
        EXPECT_EQ(0, DosChgFilePtr(handle, c.distance, c.method, &untouched));
        // The call does not report the new position: the variable given for it keeps its marker.
        EXPECT_EQ(0xDEADBEEFu, untouched);
        EXPECT_EQ(c.next, NextByte(handle));
    }
    EXPECT_EQ(doskit::kInvalidFunction, DosChgFilePtr(handle, 0, 3, nullptr)); // no such method
    // The low byte of 0x100 is 0, so a call that looked at that byte alone would take this for a
    // seek to the start.
    EXPECT_EQ(doskit::kInvalidFunction, DosChgFilePtr(handle, 0, 0x100, nullptr));
    // The last case left the pointer at 20. Had one of the refused seeks gone to the start, this
    // would read A.
    EXPECT_EQ(0, NextByte(handle)); // still beyond the end, not moved to the start
    EXPECT_EQ(doskit::kInvalidHandle, DosChgFilePtr(-1, 0, 0, nullptr));
    EXPECT_EQ(0, DosClose(handle));
}

TEST_F(ReadWriteTest, NewSizeEmptiesTheFileWhateverSizeIsAsked)
{
    // One size is zero, one is below the 10 bytes of the file and one is above; all three must end
    // the same way.
    const uint32_t sizes[] = {0, 3, 100000};
    for (uint32_t size : sizes) {
        SCOPED_TRACE(testing::Message() << "size " << size);
        HFILE handle = OpenWith("SIZE.TXT", "0123456789");
        // Moves the pointer off the start, so that its return to 0 shows. Left at 7, the write
        // below would make a file of 9 bytes and not 2.
        EXPECT_EQ(0, DosChgFilePtr(handle, 7, 0, nullptr));
        EXPECT_EQ(0, DosNewSize(handle, size));
        // The pointer is at 0: this write lands at the start of an empty file.
        uint16_t count = 0;
        EXPECT_EQ(0, DosWrite(handle, "xy", 2, &count));
        EXPECT_EQ(0, DosClose(handle));
        EXPECT_TRUE(doskit_test::FileHolds(At("SIZE.TXT"), "xy"));
    }
    EXPECT_EQ(doskit::kInvalidHandle, DosNewSize(-1, 0));

    // A handle opened for reading cannot cut the file.
    HFILE reader = -1;
    uint16_t action = 0;
    // ASSERT, because the checks that follow mean nothing without a read handle.
    ASSERT_EQ(0, DosOpen(At("SIZE.TXT"), &reader, &action, 0, 0, doskit::kOpenExisting, doskit::kAccessRead | doskit::kShareDenyNone, 0));
    EXPECT_EQ(doskit::kAccessDenied, DosNewSize(reader, 0));
    EXPECT_EQ(0, DosClose(reader));
    EXPECT_TRUE(doskit_test::FileHolds(At("SIZE.TXT"), "xy"));
}

TEST_F(ReadWriteTest, FileInfoGivesSizeAndStampAndRewinds)
{
    char bytes[150];
    memset(bytes, 'q', sizeof bytes);
    // The first byte differs from the other 149, so reading S proves that the pointer is at 0 and
    // not merely somewhere in the file.
    bytes[0] = 'S';
    ASSERT_EQ(0, doskit_test::WriteFile(At("INFO.DAT"), bytes, sizeof bytes));
    HFILE handle = -1;
    uint16_t action = 0;
    ASSERT_EQ(0, DosOpen(At("INFO.DAT"), &handle, &action, 0, 0, doskit::kOpenExisting, doskit::kAccessRead | doskit::kShareDenyNone, 0));
    // At offset 100 the next byte is q; the query has to bring the pointer back for S to be read.
    EXPECT_EQ(0, DosChgFilePtr(handle, 100, 0, nullptr));

    FILESTATUS status = {};
    // Markers in four fields that the query must leave alone; they are compared after the call.
    status.fdateCreation = FDATE(0x1111);
    status.ftimeLastAccess = FTIME(0x2222);
    status.cbFileAlloc = 0x33333333;
    status.attrFile = 0x4444;
    EXPECT_EQ(0, DosQFileInfo(handle, 1, &status, sizeof status));
    EXPECT_EQ(150u, status.cbFile);
    EXPECT_EQ('S', NextByte(handle));
    // No other field is written.
    EXPECT_EQ(0x1111, status.fdateCreation.word);
    EXPECT_EQ(0x2222, status.ftimeLastAccess.word);
    EXPECT_EQ(0x33333333u, status.cbFileAlloc);
    EXPECT_EQ(0x4444, status.attrFile);

    // The stamp is the one a directory search shows.
    HDIR search = 0;
    FILEFINDBUF found = {};
    // Room for one entry, which matches the single record passed.
    uint16_t count = 1;
    ASSERT_EQ(0, DosFindFirst(At("INFO.DAT"), &search, 0, &found, sizeof found, &count, 0));
    EXPECT_EQ(0, DosFindClose(search));
    EXPECT_EQ(found.fdateLastWrite.word, status.fdateLastWrite.word);
    EXPECT_EQ(found.ftimeLastWrite.word, status.ftimeLastWrite.word);
    // The file was made a moment ago, so this holds only on a machine whose clock is set.
    EXPECT_GE(status.fdateLastWrite.Year(), 2020);
    EXPECT_EQ(0, DosClose(handle));
}

TEST_F(ReadWriteTest, FileInfoOnAHandleNotOpenFails)
{
    FILESTATUS status = {};
    status.cbFile = 77;
    status.fdateLastWrite = FDATE(0x1234);
    EXPECT_EQ(doskit::kInvalidHandle, DosQFileInfo(-1, 1, &status, sizeof status));
    // The size is cleared even though the call fails, while the date keeps its marker, so a caller
    // must go by the result and not by the record.
    EXPECT_EQ(0u, status.cbFile);
    EXPECT_EQ(0x1234, status.fdateLastWrite.word);
}

TEST_F(ReadWriteTest, SetFileInfoIsNotAvailable)
{
    HFILE handle = OpenWith("STAMP.TXT", "x");
    FILESTATUS before = {};
    ASSERT_EQ(0, DosQFileInfo(handle, 1, &before, sizeof before));
    // A copy of the real record with another write date, so the date is the one thing a working
    // call could change.
    FILESTATUS changed = before;
    changed.fdateLastWrite = FDATE::Make(1990, 1, 1);
    EXPECT_EQ(doskit::kInvalidFunction, DosSetFileInfo(handle, 1, &changed, sizeof changed));
    FILESTATUS after = {};
    ASSERT_EQ(0, DosQFileInfo(handle, 1, &after, sizeof after));
    EXPECT_EQ(before.fdateLastWrite.word, after.fdateLastWrite.word);
    EXPECT_EQ(0, DosClose(handle));
}

TEST_F(ReadWriteTest, BufResetCommitsOneHandle)
{
    HFILE handle = OpenWith("COMMIT.TXT", "");
    uint16_t count = 0;
    EXPECT_EQ(0, DosWrite(handle, "kept", 4, &count));
    // The handle stays open after this, so the check below depends on the commit and not on a
    // close.
    EXPECT_EQ(0, DosBufReset(handle));
    // A second handle sees what was committed while the first is still open.
    if (!doskit_test::Departs(doskit_test::Departure::CommitUnseenByOtherHandles)) {
        EXPECT_TRUE(doskit_test::FileHolds(At("COMMIT.TXT"), "kept"));
    }
    EXPECT_EQ(0, DosClose(handle));
    // Here -1 is refused like any handle that is not open; it does not stand for all files.
    EXPECT_EQ(doskit::kInvalidHandle, DosBufReset(-1));
}

TEST_F(ReadWriteTest, MoreHandlesAfterSetMaxFH)
{
    // 20 handles by default, 5 of them taken by the standard devices.
    const int kWanted = 24;
    // 24 files and the 5 standard devices need 29 handles, and 32 leaves 3 spare. With the default
    // of 20 the loop below would stop at 15.
    ASSERT_EQ(0, DosSetMaxFH(kWanted + 8));
    ASSERT_EQ(0, doskit_test::WriteFile(At("MANY.TXT"), "m"));
    HFILE handles[kWanted];
    int opened = 0;
    // Stops at the first failed open, so opened is also the number of array entries that hold a
    // handle to close.
    for (; opened < kWanted; ++opened) {
        uint16_t action = 0;
        if (DosOpen(At("MANY.TXT"), &handles[opened], &action, 0, 0, doskit::kOpenExisting, doskit::kAccessRead | doskit::kShareDenyNone, 0) != 0)
            break;
    }
    // EXPECT lets the closing loop run after a shortfall, so no handle stays open for later tests.
    EXPECT_EQ(kWanted, opened);
    for (int i = 0; i < opened; ++i)
        EXPECT_EQ(0, DosClose(handles[i]));
}

} // namespace
