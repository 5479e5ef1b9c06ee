// Attributes as DOS sees them: set with function 4301h (CX the attribute,
// DS:DX the name), read from the find record of a search (4Eh, DS:DX the
// pattern, CX the search attribute) whose attribute byte the library widens
// as a signed byte.
#include <gtest/gtest.h>

#include "files/DiskFile.h"
#include "kernel/DosCalls.h"
#include "paths/PathName.h"
#include "platform/DosContract.h"
#include "platform/crt.h"
#include "support/realmode/DosIntercept.h"

namespace {

using namespace doskit; // DOS's error numbers and attribute bits
using doskit::dos::FindRecord;
using doskit_test::DosError;
using doskit_test::DosIntercept;
using doskit_test::DosReply;
using doskit_test::DosSuccess;

// Checks what the library hands DOS, and what it makes of the answer, when attributes are set or
// read and when a file is looked for. A test names the function numbers to intercept, queues
// replies in the order the calls will use them, runs the library, then reads back the recorded
// registers and names. A reply has to be queued before the library call that uses it. The constant
// here fills output variables beforehand, so a value the library wrote can be told from one it
// left alone.
const uint16_t kUntouched = 0x5A5A;

TEST(Attributes, SetFileModeAndSetAttributesGiveDosTheWordInCx)
{
    struct Case {
        uint16_t attribute;
        uint16_t error;
    };
    const Case cases[] = {
        {kAttrReadOnly, 0},
        {kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrArchive, 0},
        {0x00, 0},                         // ordinary
        {kAttrDirectory, kAccessDenied},   // on a file
        {kAttrArchive, kFileNotFound},
        {kAttrArchive, kPathNotFound},
        {0x0121, kAccessDenied}, // a bit DOS does not know: the whole word reaches it
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "attribute " << c.attribute << ", DOS error " << c.error);
        DosIntercept dos;
        dos.Take(0x43);
        DosReply reply = c.error != 0 ? DosError(c.error) : DosSuccess(0);
        // One reply answers DosSetFileMode and the other DiskFile::SetAttributes, since both go
        // through 43h.
        dos.Reply(reply);
        dos.Reply(reply);
        EXPECT_EQ(c.error, DosSetFileMode("C:\\SUB\\ATTR.TXT", c.attribute, 0xFFFFFFFF));
        DiskFile file("C:\\NAMED.TXT");
        EXPECT_EQ(c.error, file.SetAttributes(c.attribute));
        // SetAttributes reports twice, as its result and in lastError, and the two have to agree,
        // with 0 after a success.
        EXPECT_EQ(c.error, file.lastError);
        ASSERT_EQ(2, dos.Calls());
        const char *names[] = {"C:\\SUB\\ATTR.TXT", "C:\\NAMED.TXT"};
        for (uint16_t n = 0; n < 2; ++n) {
            EXPECT_EQ(0x4301, dos.Call(n).in.ax);
            EXPECT_EQ(c.attribute, dos.Call(n).in.cx);
            EXPECT_STREQ(names[n], dos.Call(n).atDsDx);
        }
    }
}

// A find record for an entry with this attribute byte, as DOS writes it.
FindRecord EntryWith(uint8_t attribute)
{
    FindRecord record;
    // The filler leaves EEh bytes instead of zeros in the fields not set below, so a result that
    // leaned on one of them would stand out. It has to come before the attribute and name are
    // stored.
    memset(&record, 0xEE, sizeof record);
    record.attribute = attribute;
    strcpy(record.name, "FOUND.TXT");
    return record;
}

// Expects call n to be a 4Eh search for name with CX 0. With no hidden, system or directory bit in
// CX, DOS passes over such entries, so the search is confined to ordinary files.
void ExpectOrdinaryFileSearch(const DosIntercept &dos, uint16_t n, const char *name)
{
    SCOPED_TRACE(testing::Message() << "call " << n);
    EXPECT_EQ(0x4E00, dos.Call(n).in.ax);
    EXPECT_EQ(0, dos.Call(n).in.cx);
    EXPECT_STREQ(name, dos.Call(n).atDsDx);
}

// DOS hands out attribute bytes of 80h and up for entries whose high bit a
// disk tool or another system set; the word the library gives has them
// sign-extended.
struct FoundCase {
    uint8_t byte;
    uint16_t word;
};
// 7Fh and 80h sit on either side of the sign bit: 7Fh stays 007Fh, while 80h is -128 as a signed
// byte and widens to FF80h.
const FoundCase kFoundCases[] = {
    {0x00, 0x0000}, {0x01, 0x0001}, {0x20, 0x0020}, {0x21, 0x0021}, {0x7F, 0x007F},
    {0x80, 0xFF80}, {0xA1, 0xFFA1}, {0xFF, 0xFFFF},
};

TEST(Attributes, FileModeAndGetAttributesReadTheFoundByteSignExtended)
{
    for (const FoundCase &c : kFoundCases) {
        SCOPED_TRACE(testing::Message() << "attribute byte " << static_cast<int>(c.byte));
        FindRecord record = EntryWith(c.byte);
        DosIntercept dos;
        dos.Take(0x4E);
        // 4Eh returns what it found through the disk transfer area, not in registers, so the reply
        // writes the record there.
        DosReply found = DosSuccess(0).Writes(doskit_test::kAtTransferAddress, &record, sizeof record);
        dos.Reply(found);
        dos.Reply(found);
        uint16_t attribute = kUntouched;
        EXPECT_EQ(0, DosQFileMode("C:\\A\\*.TXT", &attribute, 0xFFFFFFFF));
        EXPECT_EQ(c.word, attribute);
        DiskFile file("C:\\B.TXT");
        uint16_t got = kUntouched;
        EXPECT_EQ(0, file.GetAttributes(got));
        EXPECT_EQ(0, file.lastError);
        EXPECT_EQ(c.word, got);
        ASSERT_EQ(2, dos.Calls());
        ExpectOrdinaryFileSearch(dos, 0, "C:\\A\\*.TXT");
        ExpectOrdinaryFileSearch(dos, 1, "C:\\B.TXT");
    }
}

TEST(Attributes, FailedSearchLeavesTheAttributeAndGivesItsError)
{
    const uint16_t errors[] = {kFileNotFound, kPathNotFound, kNoMoreFiles};
    for (uint16_t error : errors) {
        SCOPED_TRACE(testing::Message() << "DOS error " << error);
        DosIntercept dos;
        dos.Take(0x4E);
        // Three replies for three searches: DosQFileMode, GetAttributes and FileExists, in that
        // order.
        dos.Reply(DosError(error));
        dos.Reply(DosError(error));
        dos.Reply(DosError(error));
        uint16_t attribute = kUntouched;
        EXPECT_EQ(error, DosQFileMode("C:\\HIDDEN.SYS", &attribute, 0));
        EXPECT_EQ(kUntouched, attribute);
        DiskFile file("C:\\SUBDIR");
        uint16_t got = kUntouched;
        EXPECT_EQ(error, file.GetAttributes(got));
        EXPECT_EQ(error, file.lastError);
        EXPECT_EQ(kUntouched, got);
        // FileExists has no room for an error number, so each of these failures comes out as
        // false.
        EXPECT_FALSE(PathName("C:\\GONE.TXT").FileExists());
        ASSERT_EQ(3, dos.Calls());
        ExpectOrdinaryFileSearch(dos, 2, "C:\\GONE.TXT");
    }
}

TEST(Attributes, FileExistsWhenTheSearchFindsAnOrdinaryFile)
{
    FindRecord record = EntryWith(kAttrArchive);
    DosIntercept dos;
    dos.Take(0x4E);
    dos.Reply(DosSuccess(0).Writes(doskit_test::kAtTransferAddress, &record, sizeof record));
    EXPECT_TRUE(PathName("C:\\THERE.TXT").FileExists());
    ASSERT_EQ(1, dos.Calls());
    ExpectOrdinaryFileSearch(dos, 0, "C:\\THERE.TXT");
}

TEST(Attributes, FindFirstGivesTheLowByteOfItsAttributeAndWidensTheFoundOne)
{
    for (const FoundCase &c : kFoundCases) {
        SCOPED_TRACE(testing::Message() << "attribute byte " << static_cast<int>(c.byte));
        FindRecord record = EntryWith(c.byte);
        DosIntercept dos;
        dos.Take(0x4E);
        dos.Reply(DosSuccess(0).Writes(doskit_test::kAtTransferAddress, &record, sizeof record));
        HDIR hdir = -1;
        FILEFINDBUF found = {};
        uint16_t count = 1;
        // 0116h goes in and 16h is expected in CX: the high byte is dropped, unlike in the set
        // calls above, where 0121h reaches DOS whole.
        EXPECT_EQ(0, DosFindFirst("C:\\*.*", &hdir, 0x0116, &found, sizeof found, &count, 0));
        EXPECT_EQ(c.word, found.attrFile);
        EXPECT_STREQ("FOUND.TXT", found.achName);
        EXPECT_EQ(0, DosFindClose(hdir));
        // Counted after DosFindClose, so closing the search must not issue another 4Eh.
        ASSERT_EQ(1, dos.Calls());
        EXPECT_EQ(0x4E00, dos.Call(0).in.ax);
        EXPECT_EQ(0x16, dos.Call(0).in.cx);
        EXPECT_STREQ("C:\\*.*", dos.Call(0).atDsDx);
    }
}

} // namespace
