// TextReader against STRING::ReadLine over the same bytes: call for call the
// same text, result and atEnd, and after Finish the file pointer where the
// same ReadLine calls leave it (what a read from there gives is the same),
// for every block size from one byte up.
#include <gtest/gtest.h>

#include "files/DiskFile.h"
#include "files/TextReader.h"
#include "kernel/DosCalls.h"
#include "platform/crt.h"
#include "support/ScratchFiles.h"

namespace {

const uint16_t kReadOnly = doskit::kAccessRead | doskit::kShareDenyNone;
const char kDir[] = "C:\\TXTREAD";
const char kFile[] = "C:\\TXTREAD\\LINES.TXT";

struct Content {
    const char *label;
    const char *bytes;
    uint16_t count;
    INTEGER limit;
};

const Content kContents[] = {
    {"CR LF and LF", "abc\r\ndef\nghi\r\n", 14, 80},
    {"lone CRs take the next byte", "ab\rcd\r\rx\ry", 11, 80},
    {"CR then Ctrl-Z", "a\r\x1A" "b\n", 5, 80},
    {"Ctrl-Z mid-file, then more", "ab\ncd\x1A" "ef\ngh", 11, 80},
    {"last line without an end", "one\ntwo", 7, 80},
    {"CR as the last byte", "abc\r", 4, 80},
    {"empty lines", "\r\n\n\r\n\n", 6, 80},
    {"zero bytes", "a\0b\0\r\n\0", 7, 80},
    {"limit cuts long lines", "abcdefghij\r\nkl\nmnopqrstuv", 25, 4},
    {"limit 0", "abc\ndef\n", 8, 0},
    {"empty file", "", 0, 80},
};

const uint16_t kBlockSizes[] = {1, 2, 3, 4, 5, 7, 4096};

struct Call {
    STRING text{static_cast<INTEGER>(0)};
    INTEGER result = 0;
    bool atEnd = false;
    char rest[32] = {};   // what the file holds from the pointer on, after the call
};

// Reads the rest of the file (at most 31 bytes, as the contents hold) into
// `rest`, then puts the pointer back where it was.
void RestOfFile(DiskFile &file, char *rest)
{
    uint16_t done = 0;
    ASSERT_EQ(0, file.Read(rest, 31, done));
    rest[done] = 0;
    ASSERT_EQ(0, DosChgFilePtr(file.handle, -static_cast<int32_t>(done), doskit::kSeekFromCurrent, nullptr));
}

class TextReaderTest : public testing::Test {
protected:
    void SetUp() override { doskit_test::MakeDir(kDir); }
    void TearDown() override { file.Close(); }

    // ReadLine's answers, call for call, until two calls after the first
    // that reported the end; calls[0] is the state before any call.
    INTEGER ReadLineCalls(const Content &c, Call *calls, INTEGER room)
    {
        EXPECT_EQ(0, file.Open(kReadOnly));
        RestOfFile(file, calls[0].rest);
        INTEGER n = 1;
        int afterEnd = 0;
        bool atEnd = false;
        while (n < room && afterEnd < 2) {
            Call &call = calls[n++];
            call.result = call.text.ReadLine(file, c.limit, atEnd);
            call.atEnd = atEnd;
            RestOfFile(file, call.rest);
            if (atEnd)
                ++afterEnd;
        }
        file.Close();
        return n;
    }

    DiskFile file{kFile};
};

} // namespace

TEST_F(TextReaderTest, GivesWhatReadLineGivesAndLeavesThePointerAfterTheLastLine)
{
    for (const Content &c : kContents) {
        SCOPED_TRACE(c.label);
        ASSERT_EQ(0, doskit_test::WriteFile(kFile, c.bytes, c.count));
        Call calls[16];
        const INTEGER count = ReadLineCalls(c, calls, 16);
        for (uint16_t block : kBlockSizes) {
            SCOPED_TRACE(block);
            // Finish after each number of calls in turn.
            for (INTEGER stop = 0; stop < count; ++stop) {
                SCOPED_TRACE(stop);
                ASSERT_EQ(0, file.Open(kReadOnly));
                doskit::TextReader reader(file, block);
                STRING line(static_cast<INTEGER>(0));
                bool atEnd = false;
                for (INTEGER i = 1; i <= stop; ++i) {
                    EXPECT_EQ(calls[i].result, reader.ReadLine(line, c.limit, atEnd));
                    EXPECT_STREQ(calls[i].text.Text(), line.Text()) << "call " << i;
                    EXPECT_EQ(calls[i].text.Length(), line.Length());
                    EXPECT_EQ(calls[i].atEnd, atEnd) << "call " << i;
                }
                EXPECT_EQ(0, reader.Finish());
                char rest[32] = {};
                RestOfFile(file, rest);
                EXPECT_EQ(0, memcmp(calls[stop].rest, rest, sizeof rest)) << "pointer after " << stop << " calls";
                file.Close();
            }
        }
    }
}

// Lines longer than a block and than the limit, into a buffer that grows and
// into a lent one that cannot: the same text, length and result as ReadLine.
TEST_F(TextReaderTest, LongLinesAgainstTheLimitInOwnedAndLentBuffers)
{
    char bytes[400];
    memset(bytes, 'a', 300);
    memcpy(bytes + 300, "\r\n", 2);
    memset(bytes + 302, 'b', 40);
    memcpy(bytes + 342, "\ntail", 5);
    ASSERT_EQ(0, doskit_test::WriteFile(kFile, bytes, 347));
    const INTEGER limits[] = {255, 10, 32767};
    for (INTEGER limit : limits) {
        for (int kind = 0; kind < 2; ++kind) {
            const bool lent = kind == 1;
            SCOPED_TRACE(limit);
            SCOPED_TRACE(lent ? "lent" : "owned");
            char theirRoom[21], myRoom[21];
            STRING theirs = lent ? STRING(20, theirRoom) : STRING(static_cast<INTEGER>(0));
            STRING mine = lent ? STRING(20, myRoom) : STRING(static_cast<INTEGER>(0));
            ASSERT_EQ(!lent, mine.Owned());
            DiskFile other(kFile);
            ASSERT_EQ(0, other.Open(kReadOnly));
            ASSERT_EQ(0, file.Open(kReadOnly));
            doskit::TextReader reader(file, 64);
            bool theirEnd = false, myEnd = false;
            for (int call = 0; call < 4; ++call) {
                SCOPED_TRACE(call);
                EXPECT_EQ(theirs.ReadLine(other, limit, theirEnd), reader.ReadLine(mine, limit, myEnd));
                EXPECT_STREQ(theirs.Text(), mine.Text());
                EXPECT_EQ(theirs.Length(), mine.Length());
                EXPECT_EQ(theirEnd, myEnd);
            }
            other.Close();
            file.Close();
        }
    }
}
