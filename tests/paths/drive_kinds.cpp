// The drive operations: the drive map, the current drive, volume labels,
// the number of handles, and whether a drive is removable or remote.
#include <gtest/gtest.h>

#include "kernel/DosCalls.h"
#include "paths/PathName.h"
#include "platform/crt.h"
#include "support/Target.h"

namespace {

const uint16_t kC = 3;

uint32_t Bit(char letter)
{
    return uint32_t(1) << (letter - 'A');
}

class DrvKind : public ::testing::Test {
protected:
    void TearDown() override { DosSelectDisk(kC); }

    static const char *Current()
    {
        static PathName drive(2);
        return drive.CurrentDrive() ? drive.Text() : "?";
    }
};

TEST_F(DrvKind, DriveMapHasABitForEachDriveThatExists)
{
    // Where only IOCTL 4409h answers for B:, the map shows it and nothing else does.
    const uint32_t unknown = doskit_test::Departs(doskit_test::Departure::PhantomDriveB) ? Bit('B') : 0;
    uint32_t map = PathName::DriveMap();
    EXPECT_EQ(Bit('A') | Bit('C') | Bit('D'), map & (Bit('A') | Bit('B') | Bit('C') | Bit('D')) & ~unknown);
    EXPECT_EQ(0u, map >> 26);
    // The map and the current-directory query agree on every drive.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (Bit(letter) & unknown)
            continue;
        char text[3] = {letter, ':', '\0'};
        SCOPED_TRACE(text);
        PathName directory(255);
        EXPECT_EQ((map & Bit(letter)) != 0, PathName(text).CurrentDirectory(directory));
    }
}

TEST_F(DrvKind, SelectDriveAndCurrentDrive)
{
    EXPECT_STREQ("C:", Current());
    struct Case {
        const char *path;
        bool result;
        const char *current;
    };
    // DOS reports nothing for a drive that does not exist and stays where it
    // was; a path that names no drive at all is refused.
    static const Case kCases[] = {
        {"D:", true, "D:"}, {"a:\\DIR", true, "A:"}, {"Q:", true, "C:"},
        {"", false, "C:"},  {"@:", false, "C:"},     {"C:", true, "C:"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.path);
        DosSelectDisk(kC);
        EXPECT_EQ(c.result, PathName(c.path).SelectDrive());
        EXPECT_STREQ(c.current, Current());
    }
    // The path is replaced, whatever it held.
    PathName path("C:\\A\\LONG\\PATH", 255);
    ASSERT_TRUE(PathName("D:").SelectDrive());
    EXPECT_TRUE(path.CurrentDrive());
    EXPECT_STREQ("D:", path.Text());
}

TEST_F(DrvKind, VolumeLabelOrAnEmptyOutput)
{
    struct Case {
        const char *path;
        bool result;
        const char *label;
    };
    static const Case kCases[] = {
        {"C:", true, "DOSKIT"}, {"c:\\DIR\\FILE", true, "DOSKIT"}, {"D:", true, "DATA"},
        {"Q:", false, ""},      {"", false, ""},                   {"@:", false, ""},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.path);
        PathName label("OLD", 255);
        EXPECT_EQ(c.result, PathName(c.path).VolumeLabel(label));
        EXPECT_STREQ(c.label, label.Text());
    }
}

TEST_F(DrvKind, VolumeLabelKeepsWhatFitsALentOutput)
{
    struct {
        char storage[4];
        char guard[4];
    } lent;
    memset(lent.guard, 'G', sizeof lent.guard);
    STRING label(3, lent.storage);
    EXPECT_TRUE(PathName("C:").VolumeLabel(label));
    EXPECT_STREQ("DOS", label.Text());
    EXPECT_EQ(0, memcmp(lent.guard, "GGGG", 4));
}

TEST_F(DrvKind, SetVolumeLabelChangesNothing)
{
    // Labels of any length, too long ones included, stay inside the record.
    STRING longLabel(300);
    for (int i = 0; i < 300; ++i)
        longLabel += 'L';
    STRING newLabel("NEWLABEL");
    STRING empty("");
    const STRING *const kLabels[] = {&newLabel, &empty, &longLabel};
    for (const STRING *label : kLabels) {
        SCOPED_TRACE(label->Text());
        EXPECT_FALSE(PathName("C:").SetVolumeLabel(*label));
        EXPECT_FALSE(PathName("Q:").SetVolumeLabel(*label));
        EXPECT_FALSE(PathName("").SetVolumeLabel(*label));
    }
    STRING label(255);
    EXPECT_TRUE(PathName("C:").VolumeLabel(label));
    EXPECT_STREQ("DOSKIT", label.Text());
}

TEST_F(DrvKind, SetHandleCount)
{
    EXPECT_TRUE(PathName::SetHandleCount(30));
    EXPECT_TRUE(PathName::SetHandleCount(20));
    EXPECT_FALSE(PathName::SetHandleCount(-1));
}

TEST_F(DrvKind, IsRemovable)
{
    struct Case {
        const char *path;
        bool removable;
    };
    // DOS refuses the question for the CD-ROM drive; the CD-ROM extensions
    // claim it.
    static const Case kCases[] = {
        {"A:", true}, {"a:\\DIR", true}, {"C:", false}, {"D:", true},
        {"Q:", false}, {"", false},      {"@:", false},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.removable, PathName(c.path).IsRemovable());
    }
    // Drive 0 would be DOS's current drive.
    ASSERT_TRUE(PathName("A:").SelectDrive());
    EXPECT_FALSE(PathName("@:").IsRemovable());
}

TEST_F(DrvKind, IsRemote)
{
    static const char *const kLocal[] = {"A:", "C:", "c:\\DIR", "Q:", "", "@:"};
    for (const char *path : kLocal) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(PathName(path).IsRemote());
    }
}

TEST_F(DrvKind, NetworkDriveIsRemoteAndNotRemovable)
{
    SKIP_WHERE_DOS_DEPARTS(NoNetworkDrives);
    EXPECT_NE(0u, PathName::DriveMap() & Bit('N'));
    EXPECT_TRUE(PathName("N:").IsRemote());
    EXPECT_TRUE(PathName("n:\\DIR").IsRemote());
    EXPECT_FALSE(PathName("N:").IsRemovable());
    ASSERT_TRUE(PathName("N:").SelectDrive());
    EXPECT_FALSE(PathName("@:").IsRemote());
}

} // namespace
