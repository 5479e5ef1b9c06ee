// Text lines in files: WriteText and WriteLine byte for byte, and ReadLine
// over line ends, Ctrl-Z, the end of the file and a line limit.
#include <gtest/gtest.h>

#include "files/DiskFile.h"
#include "kernel/DosCalls.h"
#include "platform/crt.h"
#include "support/FailingAllocator.h"
#include "support/ScratchFiles.h"

namespace {

const uint16_t kReadOnly = doskit::kAccessRead | doskit::kShareDenyNone;
const uint16_t kReadWrite = doskit::kAccessReadWrite | doskit::kShareDenyNone;
const char kDir[] = "C:\\STRLINE";
const char kFile[] = "C:\\STRLINE\\LINES.TXT";

// One call of ReadLine: the text expected and atEnd after it.
struct Line {
    const char *text;
    bool atEnd;
};

struct ReadCase {
    const char *label;
    const char *bytes;
    uint16_t count;
    INTEGER limit;
    Line lines[4];
    INTEGER calls;
};

const ReadCase kReadCases[] = {
    {"CR LF then LF", "abc\r\ndef\n", 9, 80, {{"abc", false}, {"def", false}, {"", true}}, 3},
    {"no line end", "abc", 3, 80, {{"abc", true}}, 1},
    {"Ctrl-Z ends the text", "abc\x1Axyz\n", 8, 80, {{"abc", true}}, 1},
    {"Ctrl-Z after a line", "abc\r\n\x1A", 6, 80, {{"abc", false}, {"", true}}, 2},
    {"CR eats the next byte", "abc\rdef\r\n", 9, 80, {{"abc", false}, {"ef", false}, {"", true}}, 3},
    {"CR CR", "a\r\rb\n", 5, 80, {{"a", false}, {"b", false}, {"", true}}, 3},
    {"lone CR at the end", "abc\r", 4, 80, {{"abc", false}, {"", true}}, 2},
    {"limit 2", "abcd\r\nx\n", 8, 2, {{"ab", false}, {"x", false}, {"", true}}, 3},
    {"limit 0", "abc\nde\n", 7, 0, {{"", false}, {"", false}, {"", true}}, 3},
    {"negative limit", "abc\n", 4, -1, {{"", false}, {"", true}}, 2},
    {"empty file", "", 0, 80, {{"", true}, {"", true}}, 2},
    {"empty lines", "\r\n\n", 3, 80, {{"", false}, {"", false}, {"", true}}, 3},
    // A text holds no zero byte: one inside a line comes back as a blank.
    {"zero byte", "a\0b\n", 4, 80, {{"a b", false}, {"", true}}, 2},
    {"bytes as they are", "\x80\xFF\t \n", 5, 80, {{"\x80\xFF\t ", false}}, 1},
};

class TextLines : public testing::Test {
protected:
    void SetUp() override { doskit_test::MakeDir(kDir); }
    void TearDown() override { file.Close(); }

    // The file's bytes after closing ours; count := how many.
    void Contents(char *bytes, uint16_t room, uint16_t &count)
    {
        file.Close();
        ASSERT_EQ(0, doskit_test::ReadFile(kFile, bytes, room, &count));
    }

    DiskFile file{kFile};
};

} // namespace

TEST_F(TextLines, ReadLineSplitsTheTextAsTheCaseSays)
{
    for (const ReadCase &c : kReadCases) {
        SCOPED_TRACE(c.label);
        ASSERT_EQ(0, doskit_test::WriteFile(kFile, c.bytes, c.count));
        ASSERT_EQ(0, file.Open(kReadOnly));
        STRING line(static_cast<INTEGER>(0));
        bool atEnd = false;
        for (INTEGER i = 0; i < c.calls; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(0, line.ReadLine(file, c.limit, atEnd));
            EXPECT_STREQ(c.lines[i].text, line.Text());
            EXPECT_EQ(static_cast<INTEGER>(strlen(c.lines[i].text)), line.Length());
            EXPECT_EQ(c.lines[i].atEnd, atEnd);
        }
        file.Close();
    }
}

TEST_F(TextLines, ReadLineOnlySetsAtEnd)
{
    ASSERT_EQ(0, doskit_test::WriteFile(kFile, "one\r\n", 5));
    ASSERT_EQ(0, file.Open(kReadOnly));
    STRING line(80);
    bool atEnd = true;
    EXPECT_EQ(0, line.ReadLine(file, 80, atEnd));
    EXPECT_STREQ("one", line.Text());
    EXPECT_TRUE(atEnd);
}

TEST_F(TextLines, ReadLineIntoAFullLentBufferKeepsWhatFitsAndMovesOn)
{
    ASSERT_EQ(0, doskit_test::WriteFile(kFile, "abcdefg\nxy\n", 11));
    ASSERT_EQ(0, file.Open(kReadOnly));
    char room[4];
    STRING line(3, room);
    bool atEnd = false;
    EXPECT_EQ(0, line.ReadLine(file, 80, atEnd));
    EXPECT_STREQ("abc", line.Text());
    EXPECT_EQ(0, line.ReadLine(file, 80, atEnd));
    EXPECT_STREQ("xy", line.Text());
    EXPECT_FALSE(atEnd);
}

// A string that grows for its line and cannot (memory ran out) keeps the
// characters it had, no later ones (which would leave a hole where the
// dropped one was), reads on to the line's end and reports no room.
TEST_F(TextLines, ReadLineReportsALineCutForWantOfMemory)
{
    struct Case {
        const char *label;
        int succeedFirst;
        bool once;       // only that one allocation fails
        const char *kept;
    };
    // The string starts with room for two characters and grows by one.
    const Case cases[] = {
        {"no growth at all", 0, false, "ab"},
        {"two growths", 2, false, "abcd"},
        {"the second growth alone", 1, true, "abc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_EQ(0, doskit_test::WriteFile(kFile, "0\r\nabcdefgh\r\nxy", 15));
        ASSERT_EQ(0, file.Open(kReadOnly));
        STRING line(2);
        bool atEnd = false;
        // The first line lets DOS make what it needs to read the file.
        ASSERT_EQ(0, line.ReadLine(file, 80, atEnd));
        INTEGER result;
        if (c.once) {
            doskit_test::FailingOneAllocation failing(c.succeedFirst);
            result = line.ReadLine(file, 80, atEnd);
        } else {
            doskit_test::FailingAllocations failing(c.succeedFirst);
            result = line.ReadLine(file, 80, atEnd);
        }
        EXPECT_EQ(2, result);
        EXPECT_STREQ(c.kept, line.Text());
        EXPECT_FALSE(atEnd);
        EXPECT_EQ(0, line.ReadLine(file, 80, atEnd));
        EXPECT_STREQ("xy", line.Text());
        EXPECT_TRUE(atEnd);
        file.Close();
    }
}

TEST_F(TextLines, ReadLineReportsAFailedRead)
{
    STRING line("old");
    bool atEnd = false;
    EXPECT_EQ(1, line.ReadLine(file, 80, atEnd));   // file not open
    EXPECT_EQ(doskit::kInvalidHandle, file.lastError);
    EXPECT_EQ(0, line.Length());
    EXPECT_FALSE(atEnd);
}

TEST_F(TextLines, WriteLineEndsEachLineWithCrLf)
{
    ASSERT_EQ(0, file.Create(kReadWrite));
    STRING lines[] = {STRING("abc"), STRING(static_cast<INTEGER>(5)), STRING("\x80x\ty")};
    for (const STRING &line : lines)
        EXPECT_EQ(0, line.WriteLine(file));
    EXPECT_EQ(0, STRING("tail").WriteText(file));
    EXPECT_EQ(0, file.lastError);

    char bytes[32];
    uint16_t count;
    Contents(bytes, sizeof bytes, count);
    const char expected[] = "abc\r\n\r\n\x80x\ty\r\ntail";
    ASSERT_EQ(sizeof expected - 1, count);
    EXPECT_EQ(0, memcmp(expected, bytes, count));
}

// No zero-byte write: an empty text leaves the bytes after the pointer alone.
TEST_F(TextLines, EmptyTextsInTheMiddleOfAFileCutNothing)
{
    ASSERT_EQ(0, doskit_test::WriteFile(kFile, "0123456789", 10));
    ASSERT_EQ(0, file.Open(kReadWrite));
    ASSERT_EQ(0, file.Seek(3));
    STRING empty(static_cast<INTEGER>(0));
    STRING none(static_cast<INTEGER>(-1));   // no buffer at all
    EXPECT_EQ(0, empty.WriteText(file));
    EXPECT_EQ(0, none.WriteText(file));
    EXPECT_EQ(0, empty.WriteLine(file));

    char bytes[16];
    uint16_t count;
    Contents(bytes, sizeof bytes, count);
    ASSERT_EQ(10, count);
    EXPECT_EQ(0, memcmp("012\r\n56789", bytes, 10));
}

TEST_F(TextLines, AFailedWriteIsReportedAndStopsTheLine)
{
    ASSERT_EQ(0, doskit_test::WriteFile(kFile, "old", 3));
    ASSERT_EQ(0, file.Open(kReadOnly));
    EXPECT_EQ(1, STRING("abc").WriteText(file));
    EXPECT_EQ(doskit::kAccessDenied, file.lastError);
    EXPECT_EQ(1, STRING("abc").WriteLine(file));
    EXPECT_EQ(1, STRING(static_cast<INTEGER>(0)).WriteLine(file));
    EXPECT_EQ(doskit::kAccessDenied, file.lastError);
    file.Close();
    EXPECT_EQ(1, STRING("abc").WriteLine(file));
    EXPECT_EQ(doskit::kInvalidHandle, file.lastError);
    EXPECT_TRUE(doskit_test::FileHolds(kFile, "old"));
}

TEST_F(TextLines, LinesWrittenReadBack)
{
    const char *texts[] = {"first", "", "a longer line with\ttabs and blanks  ", "last"};
    ASSERT_EQ(0, file.Create(kReadWrite));
    for (const char *text : texts)
        ASSERT_EQ(0, STRING(text).WriteLine(file));
    ASSERT_EQ(0, file.Seek(0));
    STRING line(static_cast<INTEGER>(10));
    bool atEnd = false;
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(0, line.ReadLine(file, 255, atEnd));
        EXPECT_STREQ(text, line.Text());
        EXPECT_FALSE(atEnd);
    }
    EXPECT_EQ(0, line.ReadLine(file, 255, atEnd));
    EXPECT_EQ(0, line.Length());
    EXPECT_TRUE(atEnd);
}
