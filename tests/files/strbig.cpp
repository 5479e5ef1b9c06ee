// Counted strings of the greatest lengths: 32766 characters, the most a
// STRING holds, go out and come back whole; a record of 32767 finds no room.
#include <gtest/gtest.h>

#include "files/DiskFile.h"
#include "runtime/crt.h"
#include "support/ScratchFiles.h"

namespace {

const uint16_t kReadOnly = 0x40;
const uint16_t kReadWrite = 0x42;
const char kDir[] = "C:\\STRBIG";
const char kSource[] = "C:\\STRBIG\\SOURCE.BIN";
const char kCopy[] = "C:\\STRBIG\\COPY.BIN";
const INTEGER kLongest = 32766;
const uint16_t kChunk = 512;

char Pattern(int32_t position) { return static_cast<char>('A' + position % 23); }

// Writes a record by hand: the stored length, count pattern bytes, a zero.
void WriteRecord(const char *path, uint16_t stored, int32_t count)
{
    DiskFile file(path);
    ASSERT_EQ(0, file.Create(kReadWrite));
    const unsigned char length[2] = {static_cast<unsigned char>(stored & 0xFF),
                                     static_cast<unsigned char>(stored >> 8)};
    ASSERT_TRUE(file.WriteExact(length, 2));
    char chunk[kChunk];
    for (int32_t done = 0; done < count;) {
        uint16_t part = count - done < kChunk ? static_cast<uint16_t>(count - done) : kChunk;
        for (uint16_t i = 0; i < part; ++i)
            chunk[i] = Pattern(done + i);
        ASSERT_TRUE(file.WriteExact(chunk, part));
        done += part;
    }
    ASSERT_TRUE(file.WriteExact("", 1));
    ASSERT_EQ(0, file.Close());
}

// Compares two files read with the kernel calls, chunk by chunk.
void ExpectSameFiles(const char *a, const char *b)
{
    HFILE ha = -1;
    HFILE hb = -1;
    uint16_t action;
    ASSERT_EQ(0, DosOpen(a, &ha, &action, 0, 0, 0x01, kReadOnly, 0));
    ASSERT_EQ(0, DosOpen(b, &hb, &action, 0, 0, 0x01, kReadOnly, 0));
    char bytesA[kChunk];
    char bytesB[kChunk];
    int32_t total = 0;
    for (;;) {
        uint16_t doneA = 0;
        uint16_t doneB = 0;
        ASSERT_EQ(0, DosRead(ha, bytesA, kChunk, &doneA));
        ASSERT_EQ(0, DosRead(hb, bytesB, kChunk, &doneB));
        ASSERT_EQ(doneA, doneB) << "at " << total;
        ASSERT_EQ(0, memcmp(bytesA, bytesB, doneA)) << "at " << total;
        total += doneA;
        if (doneA == 0)
            break;
    }
    EXPECT_EQ(kLongest + 3, total);
    DosClose(ha);
    DosClose(hb);
}

} // namespace

TEST(LongCountedStrings, TheLongestRecordGoesOutAndComesBackWhole)
{
    doskit_test::MakeDir(kDir);
    WriteRecord(kSource, kLongest, kLongest);

    DiskFile source(kSource);
    ASSERT_EQ(0, source.Open(kReadOnly));
    STRING text(static_cast<INTEGER>(0));
    ASSERT_EQ(0, text.ReadCounted(source));
    EXPECT_EQ(0, source.Close());
    ASSERT_EQ(kLongest, text.Length());
    EXPECT_EQ(kLongest + 1, text.Capacity());
    EXPECT_EQ(0, text[kLongest]);
    INTEGER wrong = 0;
    for (INTEGER i = 0; i < kLongest; ++i)
        wrong += text[i] != Pattern(i);
    EXPECT_EQ(0, wrong);

    DiskFile copy(kCopy);
    ASSERT_EQ(0, copy.Create(kReadWrite));
    EXPECT_EQ(0, text.WriteCounted(copy));
    EXPECT_EQ(0, copy.Close());
    ExpectSameFiles(kSource, kCopy);
}

// 32767 characters need a capacity of 32768, more than a STRING can have.
TEST(LongCountedStrings, ARecordOf32767CharactersFindsNoRoom)
{
    doskit_test::MakeDir(kDir);
    WriteRecord(kSource, 32767, 4);
    DiskFile source(kSource);
    ASSERT_EQ(0, source.Open(kReadOnly));
    STRING text("keep");
    EXPECT_EQ(2, text.ReadCounted(source));
    EXPECT_STREQ("keep", text.Text());
    EXPECT_EQ(5, text.Capacity());
    char next;
    EXPECT_TRUE(source.ReadExact(&next, 1));
    EXPECT_EQ('A', next);
    EXPECT_EQ(0, source.Close());
}
