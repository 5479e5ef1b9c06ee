// DiskFile: construction, the four opens, Close, SetName and the rule that
// only Close closes a handle.
#include <gtest/gtest.h>

#include "files/DiskFile.h"
#include "kernel/DosCalls.h"
#include "support/ScratchFiles.h"
#include "platform/crt.h"
#include "support/FailingAllocator.h"

namespace {

const uint16_t kReadOnly = doskit::kAccessRead | doskit::kShareDenyNone;
const uint16_t kReadWrite = doskit::kAccessReadWrite | doskit::kShareDenyNone;

const char kDir[] = "C:\\DFOPEN";
const char kFile[] = "C:\\DFOPEN\\FILE.TXT";
const char kMissing[] = "C:\\DFOPEN\\MISSING.TXT";

class DiskFileOpen : public testing::Test {
protected:
    void SetUp() override
    {
        doskit_test::MakeDir(kDir);
        DosDelete(kMissing, 0);
        ASSERT_EQ(0, doskit_test::WriteFile(kFile, "0123456789", 10));
    }
};

void ExpectFresh(const DiskFile &file)
{
    EXPECT_TRUE(file.IsClosed());
    EXPECT_EQ(-1, file.handle);
    EXPECT_EQ(0x40, file.openMode);
    EXPECT_EQ(0, file.lastError);
}

} // namespace

TEST(DiskFileConstruction, EveryFormStartsClosedWithItsName)
{
    char longPath[301];
    memset(longPath, 'A', 300);
    longPath[300] = 0;
    STRING fromString("C:\\FROM\\STRING.TXT");

    struct Case {
        const char *label;
        DiskFile file;
        const char *name;
        INTEGER capacity;
    } cases[] = {
        {"default", DiskFile(), "", 256},
        {"text", DiskFile("C:\\A.TXT"), "C:\\A.TXT", 256},
        {"long text", DiskFile(longPath), longPath, 301},
        {"STRING", DiskFile(fromString), "C:\\FROM\\STRING.TXT", 256},
        {"capacity", DiskFile(12), "", 13},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ExpectFresh(c.file);
        EXPECT_STREQ(c.name, c.file.name.Text());
        EXPECT_EQ(c.capacity, c.file.name.Capacity());
    }

    // A capacity beyond INTEGER's range is not cut to 16 bits: the name gets
    // no buffer, as a STRING of that capacity does.
    DiskFile tooWide(65536 + 12);
    ExpectFresh(tooWide);
    EXPECT_EQ(nullptr, tooWide.name.Text());
    EXPECT_EQ(0, tooWide.name.Capacity());
}

TEST_F(DiskFileOpen, OpenAndCloseAnExistingFile)
{
    DiskFile file(kFile);
    EXPECT_EQ(0, file.Open(kReadOnly));
    EXPECT_FALSE(file.IsClosed());
    EXPECT_EQ(kReadOnly, file.openMode);
    char bytes[4];
    EXPECT_TRUE(file.ReadExact(bytes, 4));
    EXPECT_EQ(0, memcmp(bytes, "0123", 4));
    EXPECT_EQ(0, file.Close());
    EXPECT_TRUE(file.IsClosed());
    EXPECT_EQ(0, file.lastError);
}

TEST_F(DiskFileOpen, OpenOfAMissingFileFailsAndKeepsTheMode)
{
    DiskFile file(kMissing);
    EXPECT_EQ(doskit::kFileNotFound, file.Open(kReadWrite));
    EXPECT_EQ(doskit::kFileNotFound, file.lastError);
    EXPECT_TRUE(file.IsClosed());
    EXPECT_EQ(kReadWrite, file.openMode);
}

TEST_F(DiskFileOpen, CreateNewRefusesAnExistingFileAndCreateEmptiesIt)
{
    DiskFile file(kFile);
    EXPECT_EQ(doskit::kFileExists, file.CreateNew(kReadWrite));
    EXPECT_TRUE(file.IsClosed());
    EXPECT_EQ(0, file.Create(kReadWrite));
    EXPECT_EQ(0u, file.Size());
    EXPECT_EQ(0, file.Close());

    uint16_t count;
    char bytes[16];
    EXPECT_EQ(0, doskit_test::ReadFile(kFile, bytes, sizeof bytes, &count));
    EXPECT_EQ(0, count);
}

TEST_F(DiskFileOpen, CreateNewAndCreateWithEAsMakeNewFiles)
{
    DiskFile fresh(kMissing);
    EXPECT_EQ(0, fresh.CreateNew(kReadWrite));
    EXPECT_TRUE(fresh.WriteExact("new", 3));
    EXPECT_EQ(0, fresh.Close());

    EAOP eaop = {};
    DiskFile replaced(kMissing);
    EXPECT_EQ(0, replaced.CreateWithEAs(kReadWrite, &eaop));
    EXPECT_EQ(kReadWrite, replaced.openMode);
    EXPECT_EQ(0u, replaced.Size());   // an existing file is cut, as by Create
    EXPECT_EQ(0, replaced.Close());
    EXPECT_EQ(0, DosDelete(kMissing, 0));
}

TEST_F(DiskFileOpen, ClosingAClosedObjectReportsAnInvalidHandle)
{
    DiskFile file(kFile);
    EXPECT_EQ(doskit::kInvalidHandle, file.Close());
    EXPECT_EQ(0, file.Open(kReadOnly));
    EXPECT_EQ(0, file.Close());
    EXPECT_EQ(doskit::kInvalidHandle, file.Close());
    EXPECT_EQ(doskit::kInvalidHandle, file.lastError);
    EXPECT_TRUE(file.IsClosed());
}

TEST_F(DiskFileOpen, AFailedOpenKeepsTheHandleItHeld)
{
    DiskFile file(kFile);
    ASSERT_EQ(0, file.Open(kReadOnly));
    const HFILE first = file.handle;
    file.SetName(kMissing);
    EXPECT_EQ(doskit::kFileNotFound, file.Open(kReadWrite));
    EXPECT_EQ(first, file.handle);
    EXPECT_EQ(kReadWrite, file.openMode);
    char byte;
    EXPECT_TRUE(file.ReadExact(&byte, 1));
    EXPECT_EQ('0', byte);
    EXPECT_EQ(0, file.Close());
}

TEST_F(DiskFileOpen, ASecondOpenLeavesTheFirstHandleOpen)
{
    DiskFile file(kFile);
    ASSERT_EQ(0, file.Open(kReadOnly));
    const HFILE first = file.handle;
    ASSERT_EQ(0, file.Open(kReadOnly));
    EXPECT_NE(first, file.handle);
    EXPECT_EQ(0, file.Close());
    char byte;
    uint16_t done;
    EXPECT_EQ(0, DosRead(first, &byte, 1, &done));
    EXPECT_EQ(1, done);
    EXPECT_EQ(0, DosClose(first));
}

TEST_F(DiskFileOpen, DestroyingAnOpenObjectLeavesItsHandleOpen)
{
    HFILE kept;
    {
        DiskFile file(kFile);
        ASSERT_EQ(0, file.Open(kReadOnly));
        kept = file.handle;
    }
    char bytes[3];
    uint16_t done;
    EXPECT_EQ(0, DosRead(kept, bytes, 3, &done));
    EXPECT_EQ(3, done);
    EXPECT_EQ(0, memcmp(bytes, "012", 3));
    EXPECT_EQ(0, DosClose(kept));
}

TEST_F(DiskFileOpen, SetNameChangesOnlyTheName)
{
    DiskFile file(kMissing);
    EXPECT_EQ(doskit::kFileNotFound, file.Open(kReadOnly));
    FileName &name = file.SetName(kFile);
    EXPECT_EQ(&file.name, &name);
    EXPECT_STREQ(kFile, file.name.Text());
    EXPECT_EQ(doskit::kFileNotFound, file.lastError);
    EXPECT_TRUE(file.IsClosed());

    ASSERT_EQ(0, file.Open(kReadOnly));
    const HFILE open = file.handle;
    file.SetName(kMissing);
    EXPECT_EQ(open, file.handle);
    EXPECT_EQ(0, file.lastError);
    EXPECT_EQ(0, file.Close());
}

// A name that got no memory is the empty name: every open and attribute call
// fails cleanly.
TEST_F(DiskFileOpen, ANameWithoutABufferOpensNothing)
{
    doskit_test::FailAllocationsAfter(0);
    DiskFile file(kFile);
    doskit_test::StopFailingAllocations();
    ASSERT_EQ(nullptr, file.name.Text());
    EXPECT_NE(0, file.Open(kReadOnly));
    EXPECT_NE(0, file.Create(kReadWrite));
    uint16_t attributes = 0x1234;
    EXPECT_NE(0, file.GetAttributes(attributes));
    EXPECT_EQ(0x1234, attributes);
    EXPECT_NE(0, file.SetAttributes(0x20));
    EXPECT_TRUE(file.IsClosed());
}
