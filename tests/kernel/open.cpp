// Opening, creating and closing files: DosOpen, DosOpen2, DosClose.
#include <gtest/gtest.h>

#include "kernel/DosCalls.h"
#include "support/ScratchFiles.h"
#include "support/Target.h"
#include "ScratchDir.h"

namespace {

// Opens files under many combinations of flags, access and sharing, and checks the error, the
// handle and what became of the file. Two rules run through the tests: a failed open leaves the
// caller's handle as it was, and the action word is not written even when the open succeeds. To
// see this, the variables are preset with marker values before the call. Handles that were opened
// are closed again before a test reuses the file.
const uint16_t kReadWriteDenyNone = doskit::kAccessReadWrite | doskit::kShareDenyNone;
// Preset in handles; a successful open must replace it and a failed one must not.
const HFILE kUntouched = 0x5A5A;
const uint16_t kActionUntouched = 0xA5A5;

class OpenTest : public ScratchDir {
public:
    OpenTest() : ScratchDir("C:\\K_OPEN") {}
};

// Cuts the length to 16 bits, which is enough for the few bytes these tests write.
uint16_t SizeOf(HFILE handle)
{
    FILESTATUS status = {};
    DosQFileInfo(handle, 1, &status, sizeof status);
    return static_cast<uint16_t>(status.cbFile);
}

TEST_F(OpenTest, OpenFlagsOnExistingAndMissingFiles)
{
    struct Case {
        bool exists;
        uint16_t flags;
        uint16_t result;
        uint16_t size; // after the open, when it succeeds
    };
    // The low hex digit of the flags says what to do with an existing file (0 fail, 1 open, 2
    // replace), the high one what to do with a missing file (0 fail, 1 create). So 0x12 replaces
    // or creates, and 0x10 fails with 80 when the file is there.
    const Case cases[] = {
        {true, 0x01, 0, 5},  // open an existing file
        {true, 0x12, 0, 0},  // replace it: cut to length 0
        {true, 0x10, 80, 0}, // must not exist yet: file exists
        {true, 0x11, 0, 5},  // open, or create when missing
        {false, 0x01, 2, 0}, // missing: file not found
        {false, 0x12, 0, 0}, // created
        {false, 0x10, 0, 0}, // created
        // Fail whether it exists or not: DOS refuses such an action itself.
        {true, 0x00, 1, 0},
        {false, 0x00, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "exists " << c.exists << ", flags " << c.flags);
        // Each row starts without the file; the result is ignored because there may be nothing to
        // delete.
        doskit_test::DeleteFile(At("FILE.TXT"));
        if (c.exists) {
            ASSERT_EQ(0, doskit_test::WriteFile(At("FILE.TXT"), "hello"));
        }
        HFILE handle = kUntouched;
        uint16_t action = kActionUntouched;
        // Asks for an initial size of 1234, yet the rows expect 0 after a create or replace: the
        // size has no effect.
        EXPECT_EQ(c.result, DosOpen(At("FILE.TXT"), &handle, &action, 1234, 0, c.flags,
                                    kReadWriteDenyNone, 0));
        EXPECT_EQ(kActionUntouched, action);
        if (c.result != 0) {
            EXPECT_EQ(kUntouched, handle);
            continue;
        }
        EXPECT_NE(kUntouched, handle);
        EXPECT_EQ(c.size, SizeOf(handle));
        EXPECT_EQ(0, DosClose(handle));
    }
}

TEST_F(OpenTest, FailedOpensLeaveTheHandleAlone)
{
    struct Case {
        const char *name;
        uint16_t flags;
        uint16_t result;
    };
    // A missing directory gives 3 even with flags that would create the file, since only the file
    // itself can be created.
    const Case cases[] = {
        {"C:\\K_OPEN\\NODIR\\FILE.TXT", 0x01, 3}, // path not found
        {"C:\\K_OPEN\\NODIR\\FILE.TXT", 0x12, 3},
        {"C:\\K_OPEN\\MISSING.TXT", 0x01, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HFILE handle = kUntouched;
        uint16_t action = kActionUntouched;
        EXPECT_EQ(c.result, DosOpen(c.name, &handle, &action, 0, 0, c.flags, kReadWriteDenyNone, 0));
        EXPECT_EQ(kUntouched, handle);
        EXPECT_EQ(kActionUntouched, action);
    }
}

TEST_F(OpenTest, CreatedFileKeepsItsBytes)
{
    HFILE handle = -1;
    uint16_t action = 0;
    ASSERT_EQ(0, DosOpen(At("NEW.DAT"), &handle, &action, 0, 0, doskit::kCreateNew, kReadWriteDenyNone, 0));
    uint16_t written = 0;
    // The zero in the middle counts as data: 3 + 1 + 3 makes 7 bytes. The check below uses memcmp
    // because a string comparison would stop at the zero.
    EXPECT_EQ(0, DosWrite(handle, "abc\0def", 7, &written));
    EXPECT_EQ(7, written);
    EXPECT_EQ(0, DosClose(handle));
    char buffer[16];
    uint16_t count = 0;
    EXPECT_EQ(0, doskit_test::ReadFile(At("NEW.DAT"), buffer, sizeof buffer, &count));
    EXPECT_EQ(7, count);
    EXPECT_EQ(0, memcmp(buffer, "abc\0def", 7));
}

TEST_F(OpenTest, OpenTwoTakesTheLowHalfOfTheModeAndIgnoresTheRecord)
{
    ASSERT_EQ(0, doskit_test::WriteFile(At("TWO.TXT"), "hello"));
    EAOP eaop = {0x12345678, 0x9ABCDEF0, 0};
    HFILE handle = kUntouched;
    uint16_t action = kActionUntouched;
    // High half set: only 0x0042 reaches DOS.
    ASSERT_EQ(0, DosOpen2(At("TWO.TXT"), &handle, &action, 0, 0, 0x01, 0xFFFF0042u, &eaop, 0));
    EXPECT_EQ(kActionUntouched, action);
    EXPECT_EQ(0u, eaop.oError);
    char buffer[8];
    uint16_t count = 0;
    // Asks for 8 bytes and gets the 5 there are; a read that meets the end of the file is no
    // error.
    EXPECT_EQ(0, DosRead(handle, buffer, sizeof buffer, &count));
    EXPECT_EQ(5, count);
    EXPECT_EQ(0, DosClose(handle));

    // Set back to the marker, or the closed handle's number would still be there and the check
    // after the failed open would mean nothing.
    handle = kUntouched;
    EXPECT_EQ(doskit::kFileExists, DosOpen2(At("TWO.TXT"), &handle, &action, 0, 0, doskit::kCreateNew, doskit::kAccessReadWrite | doskit::kShareDenyNone, nullptr, 0));
    EXPECT_EQ(kUntouched, handle);
    // Replacing cuts the five bytes to none, and a null record is accepted.
    ASSERT_EQ(0, DosOpen2(At("TWO.TXT"), &handle, &action, 0, 0, doskit::kCreateOrReplace, doskit::kAccessReadWrite | doskit::kShareDenyNone, nullptr, 0));
    EXPECT_EQ(0, SizeOf(handle));
    EXPECT_EQ(0, DosClose(handle));
}

TEST_F(OpenTest, CloseGivesInvalidHandleForHandlesNotOpen)
{
    ASSERT_EQ(0, doskit_test::WriteFile(At("ONCE.TXT"), "x"));
    HFILE handle = -1;
    uint16_t action = 0;
    ASSERT_EQ(0, DosOpen(At("ONCE.TXT"), &handle, &action, 0, 0, doskit::kOpenExisting, doskit::kAccessRead | doskit::kShareDenyNone, 0));
    EXPECT_EQ(0, DosClose(handle));
    // The number was valid a moment ago, so this shows that closing really frees it; the next two
    // were never given out by an open here.
    EXPECT_EQ(doskit::kInvalidHandle, DosClose(handle));
    EXPECT_EQ(doskit::kInvalidHandle, DosClose(-1));
    EXPECT_EQ(doskit::kInvalidHandle, DosClose(200));
}

TEST_F(OpenTest, ReadOnlyAccessRefusesWrites)
{
    ASSERT_EQ(0, doskit_test::WriteFile(At("RO.TXT"), "data"));
    HFILE handle = -1;
    uint16_t action = 0;
    ASSERT_EQ(0, DosOpen(At("RO.TXT"), &handle, &action, 0, 0, doskit::kOpenExisting, doskit::kAccessRead | doskit::kShareDenyNone, 0));
    uint16_t written = 77;
    EXPECT_EQ(doskit::kAccessDenied, DosWrite(handle, "zz", 2, &written));
    // The refused write must store 0 over the preset 77.
    EXPECT_EQ(0, written);
    EXPECT_EQ(0, DosClose(handle));
    EXPECT_TRUE(doskit_test::FileHolds(At("RO.TXT"), "data"));
}

TEST_F(OpenTest, InvalidAccessCode)
{
    ASSERT_EQ(0, doskit_test::WriteFile(At("CODE.TXT"), "x"));
    HFILE handle = kUntouched;
    uint16_t action = 0;
    // The access codes are 0 read, 1 write and 2 read-write; 3 is none of them.
    uint16_t result = DosOpen(At("CODE.TXT"), &handle, &action, 0, 0, 0x01, 0x0003, 0);
    EXPECT_NE(0, result);
    if (!doskit_test::Departs(doskit_test::Departure::InvalidAccessIsAccessDenied)) {
        EXPECT_EQ(doskit::kInvalidAccess, result);
    }
    EXPECT_EQ(kUntouched, handle);
}

TEST_F(OpenTest, CreatedWithTheAttributeGiven)
{
    SKIP_WHERE_DOS_DEPARTS(AttributesNotKept);
    SKIP_WHERE_DOS_DEPARTS(CreatedAttributesNotKept);
    SKIP_WHERE_DOS_DEPARTS(ReadOnlyNotEnforced);
    HFILE handle = -1;
    uint16_t action = 0;
    ASSERT_EQ(0, DosOpen(At("RDONLY.TXT"), &handle, &action, 0, doskit::kAttrReadOnly, doskit::kCreateNew, kReadWriteDenyNone, 0));
    // The new handle may still write: the attribute binds later opens.
    uint16_t written = 0;
    EXPECT_EQ(0, DosWrite(handle, "ro", 2, &written));
    EXPECT_EQ(0, DosClose(handle));
    uint16_t attribute = 0;
    EXPECT_EQ(0, DosQFileMode(At("RDONLY.TXT"), &attribute, 0));
    // Tests the read-only bit alone, since DOS may add the archive bit to a file that was written.
    EXPECT_EQ(0x01, attribute & 0x01);
    EXPECT_EQ(doskit::kAccessDenied, DosOpen(At("RDONLY.TXT"), &handle, &action, 0, 0, doskit::kOpenExisting, kReadWriteDenyNone, 0));
    // Made ordinary again, because a read-only file cannot be deleted.
    EXPECT_EQ(0, DosSetFileMode(At("RDONLY.TXT"), 0, 0));
}

TEST_F(OpenTest, SharingModesReachDos)
{
    SKIP_WHERE_DOS_DEPARTS(NoFileSharing);
    ASSERT_EQ(0, doskit_test::WriteFile(At("SHARED.TXT"), "s"));
    struct Case {
        uint16_t first, second;
        uint16_t result;
    };
    // The high digit is the sharing mode (1 deny all, 2 deny write, 3 deny read, 4 deny none), the
    // low one the access (0 read, 1 write, 2 both). With 0x20 first, 0x41 wants to write and gets
    // 32, sharing violation, while 0x40 only reads and is let in.
    const Case cases[] = {
        {0x12, 0x40, 32}, // deny read-write, then read
        {0x20, 0x41, 32}, // deny write, then write
        {0x20, 0x40, 0},  // deny write, then read
        {0x30, 0x40, 32}, // deny read, then read
        {0x42, 0x42, 0},  // deny none twice
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "modes " << c.first << ", " << c.second);
        HFILE first = -1, second = kUntouched;
        uint16_t action = 0;
        ASSERT_EQ(0, DosOpen(At("SHARED.TXT"), &first, &action, 0, 0, 0x01, c.first, 0));
        EXPECT_EQ(c.result, DosOpen(At("SHARED.TXT"), &second, &action, 0, 0, 0x01, c.second, 0));
        if (c.result == 0) {
            EXPECT_EQ(0, DosClose(second));
        } else {
            EXPECT_EQ(kUntouched, second);
        }
        // Closed in every row, or its sharing mode would still bind the opens of the next one.
        EXPECT_EQ(0, DosClose(first));
    }
}

} // namespace
