// DiskFile: byte-range locks, the last-write date and time, and the
// attributes of the named file.
#include <gtest/gtest.h>

#include "files/DiskFile.h"
#include "kernel/DosCalls.h"
#include "support/ScratchFiles.h"
#include "platform/crt.h"
#include "support/Target.h"

namespace {

const uint16_t kReadOnly = doskit::kAccessRead | doskit::kShareDenyNone;
const uint16_t kReadWrite = doskit::kAccessReadWrite | doskit::kShareDenyNone;

const char kDir[] = "C:\\DFMETA";
const char kFile[] = "C:\\DFMETA\\META.TXT";

class DiskFileMeta : public testing::Test {
protected:
    void SetUp() override
    {
        doskit_test::MakeDir(kDir);
        DosSetFileMode(kFile, doskit::kAttrArchive, 0);
        ASSERT_EQ(0, doskit_test::WriteFile(kFile, "0123456789", 10));
    }
    void TearDown() override { DosSetFileMode(kFile, doskit::kAttrArchive, 0); }
};

} // namespace

TEST_F(DiskFileMeta, ALockedRangeIsLockedOnceUntilItIsUnlocked)
{
    SKIP_WHERE_DOS_DEPARTS(NoFileSharing);
    DiskFile file(kFile);
    ASSERT_EQ(0, file.Open(kReadWrite));
    EXPECT_EQ(0, file.Lock(0, 10, true));
    EXPECT_EQ(doskit::kLockViolation, file.Lock(0, 10, true));
    EXPECT_EQ(doskit::kLockViolation, file.lastError);
    EXPECT_EQ(doskit::kLockViolation, file.Lock(0, 5, false));     // only the exact range unlocks
    EXPECT_EQ(0, file.Lock(0, 10, false));
    EXPECT_EQ(0, file.Lock(0, 10, true));
    EXPECT_EQ(0, file.Lock(0, 10, false));
    EXPECT_EQ(0, file.Close());
}

TEST_F(DiskFileMeta, ALockedRangeDeniesOtherHandles)
{
    SKIP_WHERE_DOS_DEPARTS(NoFileSharing);
    DiskFile owner(kFile);
    DiskFile other(kFile);
    ASSERT_EQ(0, owner.Open(kReadWrite));
    ASSERT_EQ(0, other.Open(kReadWrite));
    ASSERT_EQ(0, owner.Lock(2, 4, true));
    char bytes[4];
    ASSERT_EQ(0, other.Seek(3));
    EXPECT_FALSE(other.ReadExact(bytes, 2));
    EXPECT_EQ(doskit::kLockViolation, other.lastError);
    EXPECT_EQ(doskit::kLockViolation, other.Lock(5, 1, true));
    EXPECT_EQ(0, other.Lock(6, 4, true));      // the bytes after the range are free
    EXPECT_EQ(0, owner.Close());               // closing releases the owner's locks
    ASSERT_EQ(0, other.Seek(3));
    EXPECT_TRUE(other.ReadExact(bytes, 2));
    EXPECT_EQ(0, other.Close());
}

TEST_F(DiskFileMeta, GetDateTimeGivesTheDateOfTheDirectoryEntry)
{
    FILEFINDBUF entry;
    HDIR search = -1;
    uint16_t count = 1;
    ASSERT_EQ(0, DosFindFirst(kFile, &search, 0, &entry, sizeof entry, &count, 0));
    DosFindClose(search);

    DiskFile file(kFile);
    ASSERT_EQ(0, file.Open(kReadOnly));
    ASSERT_EQ(0, file.Seek(4));
    FDATE date;
    FTIME time;
    EXPECT_EQ(0, file.GetDateTime(date, time));
    EXPECT_EQ(0, file.lastError);
    EXPECT_EQ(entry.fdateLastWrite.word, date.word);
    EXPECT_EQ(entry.ftimeLastWrite.word, time.word);
    EXPECT_GE(date.Year(), 2000);              // the machine's clock, not a zero record
    EXPECT_GE(date.Month(), 1);
    EXPECT_LE(date.Month(), 12);
    EXPECT_GE(date.Day(), 1);
    char byte;
    EXPECT_TRUE(file.ReadExact(&byte, 1));     // the query rewinds
    EXPECT_EQ('0', byte);
    EXPECT_EQ(0, file.Close());
}

TEST_F(DiskFileMeta, SetDateTimeFailsAndChangesNothing)
{
    DiskFile file(kFile);
    ASSERT_EQ(0, file.Open(kReadWrite));
    FDATE before;
    FTIME beforeTime;
    ASSERT_EQ(0, file.GetDateTime(before, beforeTime));
    EXPECT_EQ(doskit::kInvalidFunction, file.SetDateTime(FDATE::Make(1990, 1, 2), FTIME::Make(3, 4, 6)));
    EXPECT_EQ(doskit::kInvalidFunction, file.lastError);
    FDATE after;
    FTIME afterTime;
    EXPECT_EQ(0, file.GetDateTime(after, afterTime));
    EXPECT_EQ(before.word, after.word);
    EXPECT_EQ(beforeTime.word, afterTime.word);
    EXPECT_EQ(0, file.Close());
}

TEST_F(DiskFileMeta, SetLastWriteAfterWritesIsKeptByTheClose)
{
    const FDATE date = FDATE::Make(1994, 12, 31);
    const FTIME time = FTIME::Make(23, 59, 58);
    DiskFile file(kFile);
    ASSERT_EQ(0, file.Open(kReadWrite));
    ASSERT_TRUE(file.WriteExact("abc", 3));
    EXPECT_EQ(0, file.SetLastWrite(date, time));
    EXPECT_EQ(0, file.lastError);
    EXPECT_EQ(0, file.Close());
    EXPECT_TRUE(doskit_test::FileHolds(kFile, "abc3456789"));
    SKIP_WHERE_DOS_DEPARTS(FileDateNotSet);
    FDATE readDate;
    FTIME readTime;
    ASSERT_EQ(0, file.Open(kReadOnly));
    EXPECT_EQ(0, file.GetDateTime(readDate, readTime));
    EXPECT_EQ(date.word, readDate.word);
    EXPECT_EQ(time.word, readTime.word);
    EXPECT_EQ(0, file.Close());
    EXPECT_EQ(doskit::kInvalidHandle, file.SetLastWrite(date, time));
}

TEST_F(DiskFileMeta, AttributesWorkOnTheNamedFileOpenOrNot)
{
    DiskFile file(kFile);
    uint16_t attributes = 0xFFFF;
    EXPECT_EQ(0, file.GetAttributes(attributes));
    EXPECT_EQ(0, attributes & 0x1F);           // an ordinary file
    EXPECT_TRUE(file.IsClosed());

    ASSERT_EQ(0, file.Open(kReadOnly));
    EXPECT_EQ(0, file.SetAttributes(0x01));
    EXPECT_EQ(0, file.lastError);
    EXPECT_EQ(0, file.Close());
    if (!doskit_test::Departs(doskit_test::Departure::AttributesNotKept)) {
        EXPECT_EQ(0, file.GetAttributes(attributes));
        EXPECT_EQ(0x01, attributes & 0x3F);
    }
    if (!doskit_test::Departs(doskit_test::Departure::ReadOnlyNotEnforced)) {
        EXPECT_EQ(doskit::kAccessDenied, file.Open(kReadWrite));   // read-only now
    }
    EXPECT_EQ(0, file.SetAttributes(0x20));
}

TEST_F(DiskFileMeta, AttributesOfADirectoryOrAMissingFileAreAnError)
{
    const char *names[] = {kDir, "C:\\DFMETA\\MISSING.TXT"};
    for (const char *name : names) {
        SCOPED_TRACE(name);
        DiskFile file(name);
        uint16_t attributes = 0x1234;
        EXPECT_NE(0, file.GetAttributes(attributes));
        EXPECT_NE(0, file.lastError);
        EXPECT_EQ(0x1234, attributes);
    }
    DiskFile missing("C:\\DFMETA\\MISSING.TXT");
    const uint16_t result = missing.SetAttributes(0x20);
    EXPECT_NE(0, result);
    EXPECT_EQ(result, missing.lastError);
}
