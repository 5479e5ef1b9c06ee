// DiskFile: reading, writing, seeking, the exact transfers, Truncate, Commit
// and Size, and what each reports on a closed object.
#include <gtest/gtest.h>

#include "files/DiskFile.h"
#include "kernel/DosCalls.h"
#include "support/ScratchFiles.h"
#include "support/Target.h"
#include "platform/crt.h"

namespace {

const uint16_t kReadOnly = doskit::kAccessRead | doskit::kShareDenyNone;
const uint16_t kReadWrite = doskit::kAccessReadWrite | doskit::kShareDenyNone;

const char kDir[] = "C:\\DFIO";
const char kFile[] = "C:\\DFIO\\DATA.BIN";

// Each test starts on an open file holding the ten digits, pointer at 0.
class DiskFileIo : public testing::Test {
protected:
    void SetUp() override
    {
        doskit_test::MakeDir(kDir);
        ASSERT_EQ(0, doskit_test::WriteFile(kFile, "0123456789", 10));
        ASSERT_EQ(0, file.Open(kReadWrite));
    }
    void TearDown() override { file.Close(); }

    // The file's bytes as a fresh handle reads them, after closing ours.
    void ExpectContents(const char *expected)
    {
        file.Close();
        char bytes[32];
        uint16_t count;
        ASSERT_EQ(0, doskit_test::ReadFile(kFile, bytes, sizeof bytes - 1, &count));
        bytes[count] = 0;
        EXPECT_STREQ(expected, bytes);
    }

    DiskFile file{kFile};
};

} // namespace

TEST_F(DiskFileIo, ReadAndWriteMoveThePointer)
{
    char bytes[8] = {};
    uint16_t done = 99;
    EXPECT_EQ(0, file.Read(bytes, 3, done));
    EXPECT_EQ(3, done);
    EXPECT_EQ(0, memcmp(bytes, "012", 3));
    EXPECT_EQ(0, file.Write("ab", 2, done));
    EXPECT_EQ(2, done);
    EXPECT_EQ(0, file.Seek(8));
    EXPECT_EQ(0, file.Read(bytes, 8, done));   // a short read is no error
    EXPECT_EQ(2, done);
    EXPECT_EQ(0, memcmp(bytes, "89", 2));
    EXPECT_EQ(0, file.Read(bytes, 8, done));
    EXPECT_EQ(0, done);
    EXPECT_EQ(0, file.lastError);
    EXPECT_EQ(0, file.Seek(12));               // past the end, then write: DOS extends
    EXPECT_TRUE(file.WriteExact("Z", 1));
    EXPECT_EQ(13u, file.Size());
    EXPECT_EQ(0, file.Seek(10));
    EXPECT_TRUE(file.ReadExact(bytes, 3));
    EXPECT_EQ('Z', bytes[2]);
}

TEST_F(DiskFileIo, ReadExactOfMoreThanRemainsIsFalseWithoutError)
{
    char bytes[10];
    memset(bytes, '-', sizeof bytes);
    ASSERT_EQ(0, file.Seek(6));
    EXPECT_FALSE(file.ReadExact(bytes, 10));
    EXPECT_EQ(0, file.lastError);
    EXPECT_EQ(0, memcmp(bytes, "6789------", 10));
    EXPECT_TRUE(file.ReadExact(bytes, 0));     // nothing left, nothing asked
}

TEST_F(DiskFileIo, WriteExactOfNothingCutsTheFileAtThePointer)
{
    ASSERT_EQ(0, file.Seek(4));
    EXPECT_TRUE(file.WriteExact("", 0));
    EXPECT_EQ(0, file.lastError);
    EXPECT_EQ(4u, file.Size());
    ExpectContents("0123");
}

TEST_F(DiskFileIo, WriteExactThroughAReadOnlyHandleFails)
{
    DiskFile reader(kFile);
    ASSERT_EQ(0, reader.Open(kReadOnly));
    EXPECT_FALSE(reader.WriteExact("xy", 2));
    EXPECT_EQ(doskit::kAccessDenied, reader.lastError);             // access denied
    uint16_t done = 99;
    EXPECT_EQ(doskit::kAccessDenied, reader.Write("xy", 2, done));
    EXPECT_EQ(0, done);
    EXPECT_EQ(0, reader.Close());
    ExpectContents("0123456789");
}

TEST_F(DiskFileIo, SizeLeavesThePointerAtTheStart)
{
    ASSERT_EQ(0, file.Seek(7));
    EXPECT_EQ(10u, file.Size());
    EXPECT_EQ(0, file.lastError);
    char byte;
    EXPECT_TRUE(file.ReadExact(&byte, 1));
    EXPECT_EQ('0', byte);
}

TEST_F(DiskFileIo, TruncateEmptiesTheFileAndRewinds)
{
    ASSERT_EQ(0, file.Seek(5));
    EXPECT_EQ(0, file.Truncate());
    EXPECT_EQ(0u, file.Size());
    EXPECT_TRUE(file.WriteExact("new", 3));
    EXPECT_EQ(0, file.Commit());
    ExpectContents("new");
}

TEST_F(DiskFileIo, CommitKeepsTheWrittenBytes)
{
    EXPECT_TRUE(file.WriteExact("AB", 2));
    EXPECT_EQ(0, file.Commit());
    EXPECT_EQ(0, file.lastError);
    ExpectContents("AB23456789");
}

// Each handle operation on a closed object reports an invalid handle; Size
// has nothing to measure and reports 0, SetDateTime fails as it always does.
TEST(DiskFileClosed, HandleOperationsReportAnInvalidHandle)
{
    DiskFile file("C:\\DFIO\\NONE.BIN");
    char bytes[4];
    uint16_t done = 99;

    EXPECT_EQ(doskit::kInvalidHandle, file.Read(bytes, 4, done));
    EXPECT_EQ(0, done);
    done = 99;
    EXPECT_EQ(doskit::kInvalidHandle, file.Write("ab", 2, done));
    EXPECT_EQ(0, done);
    EXPECT_FALSE(file.ReadExact(bytes, 4));
    EXPECT_EQ(doskit::kInvalidHandle, file.lastError);
    EXPECT_FALSE(file.WriteExact("ab", 2));
    EXPECT_EQ(doskit::kInvalidHandle, file.lastError);
    EXPECT_EQ(doskit::kInvalidHandle, file.Seek(0));
    EXPECT_EQ(doskit::kInvalidHandle, file.Truncate());
    EXPECT_EQ(doskit::kInvalidHandle, file.Commit());
    if (!doskit_test::Departs(doskit_test::Departure::LockCallUnsupported)) {
        EXPECT_EQ(doskit::kInvalidHandle, file.Lock(0, 1, true));
        EXPECT_EQ(doskit::kInvalidHandle, file.Lock(0, 1, false));
    }
    EXPECT_EQ(0u, file.Size());
    EXPECT_EQ(doskit::kInvalidHandle, file.lastError);
    FDATE date(0x1234);
    FTIME time(0x5678);
    EXPECT_EQ(doskit::kInvalidHandle, file.GetDateTime(date, time));   // and no date from a failed query
    EXPECT_EQ(0, date.word);
    EXPECT_EQ(0, time.word);
    EXPECT_EQ(doskit::kInvalidFunction, file.SetDateTime(date, time));
    EXPECT_TRUE(file.IsClosed());
}
