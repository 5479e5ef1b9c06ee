// Drives, current directories and volume labels: DosQCurDisk, DosSelectDisk,
// DosQCurDir, DosChDir, DosQFSInfo and DosSetFSInfo. The test drives are
// C: (label DOSKIT, current), A: (removable, no label) and D: (label DATA).
#include <gtest/gtest.h>

#include "kernel/DosCalls.h"
#include "support/ScratchFiles.h"
#include "support/Target.h"
#include "ScratchDir.h"

namespace {

// Exercises the calls for the current drive, the current directories and the volume labels, then
// the queries for a drive's kind, mostly through what they return and what they leave untouched in
// the caller's buffer. The current drive and the directory of each drive outlive a single test, so
// the fixture puts both back, and tests count on starting at the root of C:. Drive numbers run
// from 1 for A:, while 0 means the current drive to DosQCurDir but not to DosQFSInfo. Output
// buffers are filled with a known pattern or the wrong answer first, so that a missing or excess
// write shows.
const uint16_t kDriveA = 1, kDriveC = 3, kDriveD = 4, kDriveQ = 17;

class DriveTest : public ScratchDir {
public:
    DriveTest() : ScratchDir("C:\\K_DRIVES") {}

protected:
    // The roots must be current again before the base class removes the tree, since DOS refuses to
    // remove a current directory. Going back to C: and its root also gives the next test the start
    // it expects.
    void TearDown() override
    {
        DosSelectDisk(kDriveC);
        EXPECT_EQ(0, DosChDir("C:\\", 0));
        EXPECT_EQ(0, DosChDir("A:\\", 0));
        ScratchDir::TearDown();
    }
};

uint16_t CurrentDrive()
{
    // No drive has number 0, so a call that fails without storing anything cannot pass for one of
    // the expected drives.
    uint16_t drive = 0;
    uint32_t map = 0;
    EXPECT_EQ(0, DosQCurDisk(&drive, &map));
    return drive;
}

TEST_F(DriveTest, CurrentDiskAndTheMapOfDrives)
{
    uint16_t drive = 0;
    uint32_t map = 0;
    EXPECT_EQ(0, DosQCurDisk(&drive, &map));
    EXPECT_EQ(kDriveC, drive);
    const uint16_t present[] = {kDriveA, kDriveC, kDriveD};
    // Drive d has bit d - 1: A: is 0x1, C: is 0x4 and D: is 0x8. Q: would be bit 16, and Z: is bit
    // 25, which leaves the top six bits of the map clear.
    for (uint16_t d : present)
        EXPECT_NE(0u, map & (1ul << (d - 1))) << "drive " << d << ", map " << map;
    EXPECT_EQ(0u, map & (1ul << (kDriveQ - 1))) << "map " << map;
    EXPECT_EQ(0u, map & 0xFC000000u) << "map " << map; // no drives past Z:
}

TEST_F(DriveTest, SelectDiskChangesTheCurrentDriveAndNeverFails)
{
    EXPECT_EQ(0, DosSelectDisk(kDriveA));
    EXPECT_EQ(kDriveA, CurrentDrive());
    EXPECT_EQ(0, DosSelectDisk(kDriveC));
    EXPECT_EQ(kDriveC, CurrentDrive());
    // Drives that do not exist: 0, and the current drive stays.
    const uint16_t missing[] = {kDriveQ, 0, 27, 0x103, 0xFFFF};
    // 0 and 27 lie just outside the valid range of 1 to 26. C: was selected last, so it is what
    // each refused choice has to leave current.
    for (uint16_t d : missing) {
        SCOPED_TRACE(testing::Message() << "drive " << d);
        EXPECT_EQ(0, DosSelectDisk(d));
        EXPECT_EQ(kDriveC, CurrentDrive());
    }
}

TEST_F(DriveTest, CurrentDirectoryFollowsChDir)
{
    ASSERT_EQ(0, doskit_test::MakeDir(At("SUB")));
    char buffer[80];
    uint16_t size = 80;
    // The path comes back without drive and leading backslash, so the root is an empty string. The
    // size passed in is left at 80 and not set to the length found.
    EXPECT_EQ(0, DosQCurDir(0, buffer, &size));
    EXPECT_STREQ("", buffer);
    EXPECT_EQ(80, size);

    struct Case {
        const char *change;
        const char *current; // of C: afterwards
    };
    // The order matters, as each relative change starts where the case before it ended: ".." goes
    // up from SUB, and "SUB" is found only because K_DRIVES is current by then.
    const Case cases[] = {
        {"C:\\K_DRIVES\\SUB", "K_DRIVES\\SUB"},
        {"..", "K_DRIVES"},
        {"SUB", "K_DRIVES\\SUB"},
        {"\\", ""},
        {"k_drives/sub", "K_DRIVES\\SUB"}, // either case and either slash
        {"C:..", "K_DRIVES"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        EXPECT_EQ(0, DosChDir(c.change, 0));
        EXPECT_EQ(0, DosQCurDir(0, buffer, &size));
        EXPECT_STREQ(c.current, buffer);
        EXPECT_EQ(0, DosQCurDir(kDriveC, buffer, &size));
        EXPECT_STREQ(c.current, buffer);
    }
}

TEST_F(DriveTest, EachDriveKeepsItsOwnDirectory)
{
    ASSERT_EQ(0, doskit::DosMkDir("A:\\KDRV", 0));
    EXPECT_EQ(0, DosChDir("A:\\KDRV", 0));
    // Changing the directory of A: does not make A: the current drive, which is why drive 0 below
    // still answers for C:, at its root.
    EXPECT_EQ(kDriveC, CurrentDrive());
    char buffer[80];
    EXPECT_EQ(0, DosQCurDir(kDriveA, buffer, nullptr));
    EXPECT_STREQ("KDRV", buffer);
    EXPECT_EQ(0, DosQCurDir(0, buffer, nullptr));
    EXPECT_STREQ("", buffer);
    // A: has to leave KDRV before it can be removed. The directory lies outside the scratch tree,
    // so the fixture would not remove it.
    EXPECT_EQ(0, DosChDir("A:\\", 0));
    EXPECT_EQ(0, doskit::DosRmDir("A:\\KDRV", 0));
}

TEST_F(DriveTest, ChDirErrorsKeepTheDirectory)
{
    ASSERT_EQ(0, doskit_test::WriteFile(At("FILE.TXT"), "f"));
    // Makes the relative names below resolve inside the scratch directory. FILE.TXT does exist
    // there, but as a file, and gets the same error as a missing directory.
    EXPECT_EQ(0, DosChDir(Dir(), 0));
    const char *wrong[] = {"C:\\K_DRIVES\\NODIR", "FILE.TXT", "NODIR\\DEEPER"};
    for (const char *path : wrong) {
        SCOPED_TRACE(path);
        EXPECT_EQ(doskit::kPathNotFound, DosChDir(path, 0));
        char buffer[80];
        EXPECT_EQ(0, DosQCurDir(0, buffer, nullptr));
        EXPECT_STREQ("K_DRIVES", buffer);
    }
    EXPECT_NE(0, DosChDir("Q:\\", 0));
    char buffer[80];
    EXPECT_EQ(0, DosQCurDir(0, buffer, nullptr));
    EXPECT_STREQ("K_DRIVES", buffer);
}

TEST_F(DriveTest, RemovingTheCurrentDirectoryIsRefused)
{
    ASSERT_EQ(0, doskit_test::MakeDir(At("HERE")));
    EXPECT_EQ(0, DosChDir(At("HERE"), 0));
    EXPECT_EQ(doskit::kCurrentDirectory, doskit::DosRmDir(At("HERE"), 0));
}

TEST_F(DriveTest, CurrentDirectoryOfDrivesThatDoNotExist)
{
    // 0x100 + kDriveC is 0x103, whose low byte is 3: a number cut to a byte would succeed for C:
    // and overwrite "kept".
    const uint16_t missing[] = {kDriveQ, 27, 0x100 + kDriveC, 0xFFFF};
    for (uint16_t d : missing) {
        SCOPED_TRACE(testing::Message() << "drive " << d);
        char buffer[8] = "kept";
        EXPECT_EQ(doskit::kInvalidDrive, DosQCurDir(d, buffer, nullptr));
        EXPECT_STREQ("kept", buffer);
    }
}

TEST_F(DriveTest, CurrentDirectoryTakesAtMostSixtyFourBytes)
{
    const char *levels[] = {"AAAAAAAA", "BBBBBBBB", "CCCCCCCC", "DDDDDDDD", "EEEEEEEE"};
    // The path grows by 9 characters a level, from 11 to 56. Without "C:\" that is 53 characters,
    // or 54 bytes with the terminator, which fits in the 64 bytes the call may write.
    char path[80] = "C:\\K_DRIVES";
    for (const char *level : levels) {
        size_t length = strlen(path);
        path[length] = '\\';
        strcpy(path + length + 1, level);
        ASSERT_EQ(0, doskit_test::MakeDir(path));
    }
    ASSERT_EQ(0, DosChDir(path, 0));
    char buffer[100];
    memset(buffer, 0x55, sizeof buffer);
    EXPECT_EQ(0, DosQCurDir(0, buffer, nullptr));
    EXPECT_STREQ(path + 3, buffer);
    for (size_t i = 64; i < sizeof buffer; ++i)
        EXPECT_EQ(0x55, static_cast<uint8_t>(buffer[i])) << "byte " << i;
}

TEST_F(DriveTest, VolumeLabels)
{
    struct Case {
        uint16_t drive;
        uint16_t result;
        const char *label;
        bool unlabelled; // the drive was made without a label
    };
    // With 0x103 cut to a byte the call would find the label of C:, so the failure expected there
    // shows that the whole number is looked at.
    const Case cases[] = {
        {kDriveC, 0, "DOSKIT", false},
        {kDriveD, 0, "DATA", false},
        {kDriveA, 1, nullptr, true},   // no label
        {0, 1, nullptr, false},        // 0 is not the current drive here
        {kDriveQ, 1, nullptr, false},  // no such drive
        {0x100 + kDriveC, 1, nullptr, false},
    };
    for (const Case &c : cases) {
        // On a target where every drive has a label the case for A: cannot hold, so it is passed
        // over.
        if (c.unlabelled && doskit_test::Departs(doskit_test::Departure::EveryDriveLabelled))
            continue;
        SCOPED_TRACE(testing::Message() << "drive " << c.drive);
        uint8_t buffer[24];
        memset(buffer, 0xAA, sizeof buffer);
        EXPECT_EQ(c.result, DosQFSInfo(c.drive, 2, buffer, 17));
        const FSINFO *info = reinterpret_cast<const FSINFO *>(buffer);
        if (c.label) {
            EXPECT_STREQ(c.label, info->szVolLabel);
        } else {
            // Byte 5 is where the label would start, so the fill still standing there shows that a
            // failed query wrote none.
            EXPECT_EQ(0xAA, buffer[5]);
        }
        // Only the label is written, and nothing past 18 bytes.
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(0xAA, buffer[i]) << "byte " << i;
        for (size_t i = doskit::kFsInfoBufferSize; i < sizeof buffer; ++i)
            EXPECT_EQ(0xAA, buffer[i]) << "byte " << i;
    }
}

// The label and its terminator go at offset 5 only when the record size
// given holds them; otherwise nothing at all is written.
TEST_F(DriveTest, LabelStaysWithinTheRecordSizeGiven)
{
    struct Case {
        uint16_t size;
        uint16_t result;
    };
    // The limit is 5 bytes before the label, 6 for "DOSKIT" and 1 for the terminator, 12 in all.
    const Case cases[] = {
        {doskit::kFsInfoBufferSize, 0},
        {17, 0},
        {12, 0},                        // "DOSKIT" and its terminator exactly
        {11, doskit::kBufferOverflow},  // no room for the terminator
        {5, doskit::kBufferOverflow},
        {0, doskit::kBufferOverflow},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "record size " << c.size);
        uint8_t buffer[24];
        memset(buffer, 0xAA, sizeof buffer);
        EXPECT_EQ(c.result, DosQFSInfo(kDriveC, 2, buffer, c.size));
        if (c.result == 0) {
            EXPECT_STREQ("DOSKIT", reinterpret_cast<const FSINFO *>(buffer)->szVolLabel);
        }
        // After success the bytes from the given size on must keep the fill; after an overflow
        // error that goes for the whole buffer, from byte 0.
        size_t from = c.result == 0 ? c.size : 0;
        for (size_t i = from; i < sizeof buffer; ++i)
            EXPECT_EQ(0xAA, buffer[i]) << "byte " << i;
    }
}

TEST_F(DriveTest, SetFSInfoIsNotAvailable)
{
    uint8_t buffer[doskit::kFsInfoBufferSize] = {};
    FSINFO *info = reinterpret_cast<FSINFO *>(buffer);
    info->cchVolLabel = 5;
    strcpy(info->szVolLabel, "OTHER");
    EXPECT_EQ(doskit::kInvalidFunction, DosSetFSInfo(kDriveC, 2, buffer, 17));
    // The query reuses the buffer that holds "OTHER", so reading "DOSKIT" proves both that the
    // label was kept and that the query really wrote it.
    EXPECT_EQ(0, DosQFSInfo(kDriveC, 2, buffer, 17));
    EXPECT_STREQ("DOSKIT", info->szVolLabel);
}

} // namespace

TEST_F(DriveTest, DriveKindQueries)
{
    struct Case {
        uint16_t drive;
        bool known;
        bool removable;
    };
    // D: is the CD-ROM drive, which the CD-ROM extensions answer for.
    const Case cases[] = {
        {kDriveA, true, true}, {kDriveC, true, false}, {kDriveD, true, true}, {kDriveQ, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "drive " << c.drive);
        // Starts as the opposite of the expected answer, so a call that returns 0 without storing
        // a result fails the check. The remote and CD-ROM queries below are set up the same way.
        bool removable = !c.removable;
        uint16_t result = doskit::DosQDriveRemovable(c.drive, &removable);
        EXPECT_EQ(c.known, result == 0) << result;
        if (c.known) {
            EXPECT_EQ(c.removable, removable);
        }
    }
    bool remote = true;
    EXPECT_EQ(0, doskit::DosQDriveRemote(kDriveC, &remote));
    EXPECT_FALSE(remote);
    EXPECT_NE(0, doskit::DosQDriveRemote(kDriveQ, &remote));
    // Only D: is the CD-ROM extensions' drive; a drive they do not know is
    // none of theirs, whether it exists or not.
    const uint16_t drives[] = {kDriveA, kDriveC, kDriveD, kDriveQ};
    for (uint16_t drive : drives) {
        SCOPED_TRACE(testing::Message() << "drive " << drive);
        bool cdrom = drive != kDriveD;
        // Unlike the other two queries, this one succeeds even for Q:, with the answer false.
        EXPECT_EQ(0, doskit::DosQDriveCdrom(drive, &cdrom));
        EXPECT_EQ(drive == kDriveD, cdrom);
    }
    // A number outside A to Z never reaches DOS, where it would be cut to a byte.
    const uint16_t outside[] = {0, 27, 257};
    // 257 is 0x101, which cut to a byte would be 1 and so answer for A:. Only the error code
    // counts here, so one variable serves all three calls.
    for (uint16_t drive : outside) {
        SCOPED_TRACE(testing::Message() << "drive " << drive);
        EXPECT_EQ(doskit::kInvalidDrive, doskit::DosQDriveRemovable(drive, &remote));
        EXPECT_EQ(doskit::kInvalidDrive, doskit::DosQDriveRemote(drive, &remote));
        EXPECT_EQ(doskit::kInvalidDrive, doskit::DosQDriveCdrom(drive, &remote));
    }
}
