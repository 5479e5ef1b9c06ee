// Counted strings in files: WriteCounted byte for byte, ReadCounted of good
// records, of damaged ones and into strings that cannot take them.
#include <gtest/gtest.h>

#include "files/DiskFile.h"
#include "kernel/DosCalls.h"
#include "platform/crt.h"
#include "support/FailingAllocator.h"
#include "support/ScratchFiles.h"

namespace {

const uint16_t kReadOnly = doskit::kAccessRead | doskit::kShareDenyNone;
const uint16_t kReadWrite = doskit::kAccessReadWrite | doskit::kShareDenyNone;
const char kDir[] = "C:\\STRCOUNT";
const char kFile[] = "C:\\STRCOUNT\\RECORDS.BIN";

class CountedStrings : public testing::Test {
protected:
    void SetUp() override { doskit_test::MakeDir(kDir); }
    void TearDown() override { file.Close(); }

    // Opens the file holding exactly the count bytes given.
    void OpenOver(const void *bytes, uint16_t count)
    {
        file.Close();
        ASSERT_EQ(0, doskit_test::WriteFile(kFile, bytes, count));
        ASSERT_EQ(0, file.Open(kReadOnly));
    }

    // The next byte of the file, or -1 at its end.
    int NextByte()
    {
        unsigned char byte;
        uint16_t done;
        if (file.Read(&byte, 1, done) != 0 || done != 1)
            return -1;
        return byte;
    }

    DiskFile file{kFile};
};

// A valid string: terminated within its capacity, no zero before its end.
void ExpectValid(const STRING &s)
{
    ASSERT_GT(s.Capacity(), s.Length());
    EXPECT_EQ(0, s.Text()[s.Length()]);
    EXPECT_EQ(static_cast<size_t>(s.Length()), strlen(s.Text()));
}

} // namespace

TEST_F(CountedStrings, RecordsAreLengthCharactersAndAZero)
{
    char hundreds[301];
    memset(hundreds, 'h', 300);
    hundreds[300] = 0;
    STRING strings[] = {STRING(static_cast<INTEGER>(0)), STRING("abc"), STRING(static_cast<INTEGER>(-1)),
                        STRING(hundreds), STRING("\x80\xFF")};
    ASSERT_EQ(0, file.Create(kReadWrite));
    for (const STRING &s : strings)
        EXPECT_EQ(0, s.WriteCounted(file));
    file.Close();

    static char bytes[400];
    uint16_t count;
    ASSERT_EQ(0, doskit_test::ReadFile(kFile, bytes, sizeof bytes, &count));
    ASSERT_EQ(3 + 6 + 3 + 303 + 5, count);
    EXPECT_EQ(0, memcmp("\0\0\0" "\3\0abc\0" "\0\0\0", bytes, 12));
    EXPECT_EQ(0x2C, static_cast<unsigned char>(bytes[12]));     // 300 = 0x012C
    EXPECT_EQ(0x01, bytes[13]);
    EXPECT_EQ(0, memcmp(hundreds, bytes + 14, 300));
    EXPECT_EQ(0, bytes[314]);
    EXPECT_EQ(0, memcmp("\2\0\x80\xFF\0", bytes + 315, 5));
}

TEST_F(CountedStrings, RecordsReadBackOneAfterAnother)
{
    char hundreds[301];
    memset(hundreds, 'q', 300);
    hundreds[300] = 0;
    const char *texts[] = {"", "x", "abc", hundreds, "last one"};
    ASSERT_EQ(0, file.Create(kReadWrite));
    for (const char *text : texts)
        ASSERT_EQ(0, STRING(text).WriteCounted(file));
    ASSERT_EQ(0, file.Seek(0));

    STRING grown(static_cast<INTEGER>(-1));   // starts without a buffer
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(0, grown.ReadCounted(file));
        EXPECT_STREQ(text, grown.Text());
        EXPECT_EQ(static_cast<INTEGER>(strlen(text)), grown.Length());
    }
    EXPECT_EQ(301, grown.Capacity());          // grown exactly to the longest record
    EXPECT_EQ(1, grown.ReadCounted(file));     // at the end of the file
    EXPECT_STREQ("last one", grown.Text());
}

TEST_F(CountedStrings, LentBuffersTakeTheRecordsThatFit)
{
    OpenOver("\5\0hello\0" "\4\0four\0", 15);
    char room[5];
    STRING lent(4, room);
    lent = "xy";
    EXPECT_EQ(2, lent.ReadCounted(file));      // needs 6 bytes, has 5
    EXPECT_STREQ("xy", lent.Text());
    EXPECT_EQ(room, lent.Text());
    EXPECT_EQ('h', NextByte());                // the file stands after the length

    OpenOver("\5\0hello\0" "\4\0four\0", 15);
    char wide[6];
    STRING exact(5, wide);
    EXPECT_EQ(0, exact.ReadCounted(file));
    EXPECT_STREQ("hello", exact.Text());
    EXPECT_EQ(0, exact.ReadCounted(file));
    EXPECT_STREQ("four", exact.Text());
    EXPECT_EQ(wide, exact.Text());
}

// Memory runs out when the string must grow. The DOS underneath may itself
// need memory to read the length (the hosted one does), so allocations are
// let through one more at a time until the read gets as far as the growth.
TEST_F(CountedStrings, NoMemoryForTheRecordIsNoRoom)
{
    INTEGER result = 1;
    for (int allowed = 0; allowed < 32 && result == 1; ++allowed) {
        OpenOver("\5\0hello\0", 8);
        STRING s("ab");
        {
            doskit_test::FailingAllocations failing(allowed);
            result = s.ReadCounted(file);
        }
        if (result == 2) {
            EXPECT_STREQ("ab", s.Text());
            EXPECT_EQ(3, s.Capacity());
            EXPECT_EQ('h', NextByte());   // the file stands after the length
        }
    }
    EXPECT_EQ(2, result);
}

// A string without a buffer that may not get one: even an empty record,
// which needs one byte for its terminator, finds no room.
TEST_F(CountedStrings, AStringThatCannotGrowTakesNoRecordBeyondItsRoom)
{
    OpenOver("\0\0\0" "\1\0z\0", 7);
    char unused[1];
    STRING none(-1, unused);   // lent storage of no bytes: no buffer, never grows
    EXPECT_EQ(2, none.ReadCounted(file));
    EXPECT_EQ(nullptr, none.Text());
    EXPECT_EQ(0, none.Capacity());
    EXPECT_EQ(0, NextByte());      // the record's terminator: only its length was read
}

// Records that fail before the characters leave the string as it was.
TEST_F(CountedStrings, ABadLengthLeavesTheStringAlone)
{
    struct Case {
        const char *label;
        const char *bytes;
        uint16_t count;
        int next;   // the byte read after the failure, -1 for the end
    } cases[] = {
        {"negative length", "\0\x80" "ab\0", 5, 'a'},
        {"length FFFF", "\xFF\xFF", 2, -1},
        {"end of file", "", 0, -1},
        {"one length byte", "\3", 1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        OpenOver(c.bytes, c.count);
        STRING s("keep", 10);
        EXPECT_EQ(1, s.ReadCounted(file));
        EXPECT_STREQ("keep", s.Text());
        EXPECT_EQ(4, s.Length());
        EXPECT_EQ(11, s.Capacity());
        EXPECT_EQ(c.next, NextByte());
    }
}

// Records whose characters do not come whole and zero-ended are refused,
// and the string is left empty, never holding a part of the record.
TEST_F(CountedStrings, ADamagedRecordLeavesTheEmptyText)
{
    struct Case {
        const char *label;
        const char *bytes;
        uint16_t count;
        int next;
    } cases[] = {
        {"characters cut short", "\3\0ab", 4, -1},
        {"terminator missing", "\3\0abc", 5, -1},
        {"terminator not zero", "\3\0abcX" "\1\0z\0", 10, 1},
        {"zero inside", "\3\0a\0c\0" "\1\0z\0", 10, 1},
        {"empty record, byte not zero", "\0\0X", 3, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const INTEGER rooms[] = {1, 20};   // one string must grow, one need not
        for (INTEGER room : rooms) {
            SCOPED_TRACE(room);
            OpenOver(c.bytes, c.count);
            STRING s("k", room);
            EXPECT_EQ(1, s.ReadCounted(file));
            EXPECT_EQ(0, s.Length());
            ExpectValid(s);
            EXPECT_EQ(c.next, NextByte());
        }
    }
}

// 32767 characters need a capacity of 32768, more than a STRING can have.
TEST_F(CountedStrings, ARecordOf32767CharactersFindsNoRoom)
{
    OpenOver("\xFF\x7F" "abc", 5);
    STRING s("keep");
    EXPECT_EQ(2, s.ReadCounted(file));
    EXPECT_STREQ("keep", s.Text());
    EXPECT_EQ(5, s.Capacity());
    EXPECT_EQ('a', NextByte());
}

TEST_F(CountedStrings, FailedWritesAreReported)
{
    ASSERT_EQ(0, doskit_test::WriteFile(kFile, "old", 3));
    ASSERT_EQ(0, file.Open(kReadOnly));
    EXPECT_EQ(1, STRING("abc").WriteCounted(file));
    EXPECT_EQ(doskit::kAccessDenied, file.lastError);
    file.Close();
    EXPECT_EQ(1, STRING("abc").WriteCounted(file));
    EXPECT_EQ(doskit::kInvalidHandle, file.lastError);
    STRING s("keep");
    EXPECT_EQ(1, s.ReadCounted(file));
    EXPECT_STREQ("keep", s.Text());
    EXPECT_TRUE(doskit_test::FileHolds(kFile, "old"));
}
