// A counted string of 32766 characters, the most a STRING holds, goes out and
// comes back whole. Kept lean: the string alone takes half of the .COM's 64 KB.
#include <gtest/gtest.h>

#include "files/DiskFile.h"
#include "kernel/DosCalls.h"

namespace {

const uint16_t kReadOnly = doskit::kAccessRead | doskit::kShareDenyNone;
const uint16_t kReadWrite = doskit::kAccessReadWrite | doskit::kShareDenyNone;
const char kSource[] = "C:\\STRBIG\\SOURCE.BIN";
const char kCopy[] = "C:\\STRBIG\\COPY.BIN";
const int32_t kLongest = 32766;
const uint16_t kChunk = 256;

// The byte at position p of the record: the length 32766 (FE 7F), the
// characters, the terminator.
char RecordByte(int32_t p)
{
    if (p < 2)
        return static_cast<char>(p == 0 ? 0xFE : 0x7F);
    return p == kLongest + 2 ? 0 : static_cast<char>('A' + p % 23);
}

// Writes the record by hand, in chunks.
bool WriteRecord(DiskFile &file)
{
    char chunk[kChunk];
    for (int32_t p = 0; p < kLongest + 3;) {
        uint16_t part = 0;
        while (part < kChunk && p < kLongest + 3)
            chunk[part++] = RecordByte(p++);
        if (!file.WriteExact(chunk, part))
            return false;
    }
    return true;
}

// Counts the bytes of the file, read with DosRead, that differ from the record
// (a missing or extra byte counts as one).
int32_t Differences(const char *path)
{
    HFILE handle = -1;
    uint16_t action;
    if (DosOpen(path, &handle, &action, 0, 0, doskit::kOpenExisting, kReadOnly, 0) != 0)
        return -1;
    char chunk[kChunk];
    int32_t wrong = 0;
    int32_t p = 0;
    uint16_t done;
    while (DosRead(handle, chunk, kChunk, &done) == 0 && done != 0)
        for (uint16_t i = 0; i < done; ++i, ++p)
            wrong += p > kLongest + 2 || chunk[i] != RecordByte(p);
    DosClose(handle);
    return wrong + (p < kLongest + 3 ? kLongest + 3 - p : 0);
}

} // namespace

TEST(LongCountedStrings, TheLongestRecordGoesOutAndComesBackWhole)
{
    doskit::DosMkDir("C:\\STRBIG", 0);
    DiskFile source(24);   // a short name, to spare the heap
    source.SetName(kSource);
    ASSERT_EQ(0, source.Create(kReadWrite));
    ASSERT_TRUE(WriteRecord(source));
    ASSERT_EQ(0, source.Seek(0));

    STRING text(static_cast<INTEGER>(0));
    ASSERT_EQ(0, text.ReadCounted(source));
    source.Close();
    ASSERT_EQ(kLongest, text.Length());
    int32_t wrong = 0;
    for (int32_t p = 0; p <= kLongest; ++p)
        wrong += text[static_cast<INTEGER>(p)] != RecordByte(p + 2);
    EXPECT_EQ(0, wrong);

    source.SetName(kCopy);
    ASSERT_EQ(0, source.Create(kReadWrite));
    EXPECT_EQ(0, text.WriteCounted(source));
    source.Close();
    EXPECT_EQ(0, Differences(kCopy));
}
