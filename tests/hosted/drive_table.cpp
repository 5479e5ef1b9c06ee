// The drive table: its text form, the current drive and directories, and
// the drive-kind answers of IOCTL and the CD-ROM extensions.
#include "HostedFixture.h"

#include "kernel/DosCalls.h"
#include "paths/PathName.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace doskit;
using doskit_test::HostedDos;

namespace {

TEST_F(HostedDos, DriveTableTextIsParsedOrRefusedWhole)
{
    struct Case {
        std::string table;
        bool accepted;
    };
    std::string c = Host('C'), a = Host('A');
    const Case cases[] = {
        {"C=" + c, true},
        {"C=" + c + ";A=" + a + ",removable", true},
        {"c=" + c + ";;", true},
        {"D=" + c + ",cdrom,label=My Disk", true},
        {"C=" + c + ",readonly,network", true},
        {"", true},
        {"C=" + c + ",cp=437;A=" + a + ",cp=850,removable", true},
        {"C=" + c + ",cp=852", false},                      // a code page it does not know
        {"C=" + c + ",cp=850,cp=437", false},               // a code page twice
        {"C=" + c + ";C=" + a, false},                      // a letter twice
        {"1=" + c, false},                                  // not a letter
        {"C" + c, false},                                   // no '='
        {"C=", false},                                      // no folder
        {"C=" + c + ",floppy", false},                      // unknown option
        {"C=" + c + ",cdrom,network", false},               // two kinds
        {"C=" + c + ",label=TWELVECHARSX", false},          // label too long
        {"C=" + c + ",label=A*B", false},                   // label with a wildcard
        // Every option is checked, and none may be given twice.
        {"C=" + c + ",label=ABCDEFGHIJKLMN,label=OK", false},
        {"C=" + c + ",label=A*B,label=OK", false},
        {"C=" + c + ",label=OK,label=OK", false},
        {"C=" + c + ",readonly,readonly", false},
        {"C=" + c + ",fixed,fixed", false},
        {"C=" + base_ + "/missing", false},                 // no such folder
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.table);
        EXPECT_TRUE(SetDrives(("Q=" + c).c_str()));
        EXPECT_EQ(SetDrives(test.table.c_str()), test.accepted);
        // A refused table leaves the one before in place.
        if (!test.accepted) {
            EXPECT_FALSE(dos::IoctlIsRemovable(17).carry);
        }
    }
}

struct Folders {
    std::string locked, listable;
};

// In a process of a user who is not root (root reads every folder).
int MapAsAnotherUser(void *context)
{
    const Folders &folders = *static_cast<const Folders *>(context);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        return 8;
    int wrong = 0;
    if (SetDrives(("Q=" + folders.locked).c_str()))
        wrong |= 1;
    if (MapDrive('Q', folders.locked.c_str(), DriveKind::Fixed, nullptr))
        wrong |= 2;
    if (!SetDrives(("Q=" + folders.listable).c_str()))
        wrong |= 4;
    return wrong;
}

// A folder the user may not list or look into is not mapped: a drive over it
// could give nothing but errors.
TEST_F(HostedDos, AFolderTheUserCannotReadIsNotMapped)
{
    MakeHostFolder('C', "LOCKED");
    ASSERT_EQ(chmod(Host('C', "LOCKED").c_str(), 0311), 0);
    // Another user must reach the folders to find them unreadable.
    ASSERT_EQ(chmod(base_.c_str(), 0711), 0);
    Folders folders{Host('C', "LOCKED"), Host('A')};
    int wrong = InChild(MapAsAnotherUser, &folders);
    if (wrong == 8)
        GTEST_SKIP() << "no other user to run as";
    EXPECT_EQ(wrong & 1, 0) << "the table over the locked folder was taken";
    EXPECT_EQ(wrong & 2, 0) << "MapDrive took the locked folder";
    EXPECT_EQ(wrong & 4, 0) << "a folder that can be read was refused";
    chmod(Host('C', "LOCKED").c_str(), 0755);
}

TEST_F(HostedDos, FirstLetterNamedIsCurrentAndEveryDriveStartsAtItsRoot)
{
    std::string table = "N=" + Host('N') + ",network;C=" + Host('C');
    ASSERT_TRUE(SetDrives(table.c_str()));
    EXPECT_EQ(dos::CurrentDisk().ax, 13);
    char buffer[64];
    memset(buffer, 'x', sizeof buffer);
    EXPECT_FALSE(dos::GetCurrentDirectory(3, buffer).carry);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(dos::GetCurrentDirectory(2, buffer).ax, kInvalidDrive) << "B: is not mapped";
}

TEST_F(HostedDos, EachDriveKeepsItsOwnCurrentDirectory)
{
    MakeHostFolder('C', "ONE/TWO");
    MakeHostFolder('A', "sub");
    ASSERT_FALSE(dos::ChangeDirectory("C:\\one\\two").carry);
    ASSERT_FALSE(dos::ChangeDirectory("A:SUB").carry);
    EXPECT_FALSE(dos::ChangeDirectory("C:..").carry);
    char buffer[64];
    ASSERT_FALSE(dos::GetCurrentDirectory(3, buffer).carry);
    EXPECT_STREQ(buffer, "ONE");
    ASSERT_FALSE(dos::GetCurrentDirectory(1, buffer).carry);
    EXPECT_STREQ(buffer, "SUB");
    EXPECT_EQ(dos::CurrentDisk().ax, 2) << "changing directory does not change drive";
    EXPECT_FALSE(dos::SelectDisk(0).carry);
    EXPECT_EQ(dos::CurrentDisk().ax, 0);
    // A relative path starts in the drive's current directory.
    MakeHostFile('A', "sub/in.txt");
    EXPECT_FALSE(Open("IN.TXT", kAccessRead | kShareDenyNone).carry);
    // Failures leave the current directory as it was.
    EXPECT_EQ(dos::ChangeDirectory("A:\\NOWHERE").ax, kPathNotFound);
    EXPECT_EQ(dos::ChangeDirectory("").ax, kPathNotFound);
    EXPECT_EQ(dos::ChangeDirectory("A:\\SUB\\IN.TXT").ax, kPathNotFound);
    ASSERT_FALSE(dos::GetCurrentDirectory(0, buffer).carry);
    EXPECT_STREQ(buffer, "SUB");
    // Selecting a drive that does not exist changes nothing.
    dos::SelectDisk(20);
    EXPECT_EQ(dos::CurrentDisk().ax, 0);
}

TEST_F(HostedDos, DriveKindsAnswerAsDosWithCdromExtensionsAndRedirector)
{
    struct Case {
        uint8_t drive; // 1 = A
        bool removableCarry;
        // With carry clear, 0 means removable and 1 fixed; with carry set it is the error code.
        // The 1 of D: and N: is therefore "invalid function", not "fixed".
        uint16_t removableAx;
        bool remoteCarry;
        // DX when the call succeeds, where bit 12 (0x1000) marks a remote drive; the AX error code
        // when carry is set.
        uint16_t remoteDx;
        uint16_t cdromCheck;
    };
    const Case cases[] = {
        {3, false, 1, false, 0, 0},         // C: fixed
        {1, false, 0, false, 0, 0},         // A: removable
        {4, true, 1, false, 0x1000, 0xFFFF}, // D: CD-ROM, served through the redirector
        {14, true, 1, false, 0x1000, 0},    // N: network
        {2, true, 15, true, 15, 0},         // B: not mapped
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.drive);
        dos::Registers removable = dos::IoctlIsRemovable(test.drive);
        EXPECT_EQ(removable.carry, test.removableCarry);
        EXPECT_EQ(removable.ax, test.removableAx);
        dos::Registers remote = dos::IoctlIsRemote(test.drive);
        EXPECT_EQ(remote.carry, test.remoteCarry);
        EXPECT_EQ(test.remoteCarry ? remote.ax : remote.dx, test.remoteDx);
        // The CD-ROM check counts drives from 0 and IOCTL from 1, so D: is 4 in the table and 3
        // here.
        dos::Registers check = dos::CdromDriveCheck(test.drive - 1);
        EXPECT_EQ(check.ax, test.cdromCheck);
        // The signature 0xADAD says the extensions answered at all, so it is expected even for
        // drives that are not theirs; AX tells whether the drive is a CD-ROM.
        EXPECT_EQ(check.bx, 0xADAD);
    }
    dos::Registers installed = dos::CdromInstalled();
    // BX is the number of CD-ROM drives and CX the first of them counted from 0, so 3 is D:.
    EXPECT_EQ(installed.bx, 1);
    EXPECT_EQ(installed.cx, 3);
    // Drive 0 of IOCTL is the current drive.
    EXPECT_EQ(dos::IoctlIsRemovable(0).ax, 1);
}

TEST_F(HostedDos, NoCdromDrivesMeansNoExtensions)
{
    ASSERT_TRUE(SetDrives(("C=" + Host('C')).c_str()));
    EXPECT_EQ(dos::CdromInstalled().bx, 0);
    // Without the signature, a caller cannot take AX for an answer of the extensions.
    EXPECT_NE(dos::CdromDriveCheck(2).bx, 0xADAD);
}

TEST_F(HostedDos, MapAndUnmapThroughCalls)
{
    EXPECT_TRUE(MapDrive('q', Host('A').c_str(), DriveKind::Removable, "floppy"));
    EXPECT_EQ(dos::IoctlIsRemovable(17).ax, 0);
    EXPECT_EQ(dos::SelectDisk(0).ax, 17) << "the drive count covers Q:";
    EXPECT_FALSE(MapDrive('1', Host('A').c_str(), DriveKind::Fixed, nullptr));
    EXPECT_FALSE(MapDrive('R', (base_ + "/none").c_str(), DriveKind::Fixed, nullptr));
    EXPECT_TRUE(UnmapDrive('Q'));
    EXPECT_FALSE(UnmapDrive('Q'));
    EXPECT_EQ(dos::IoctlIsRemovable(17).ax, kInvalidDrive);
    EXPECT_EQ(Open("Q:\\X").ax, kPathNotFound);
}

TEST_F(HostedDos, ReadOnlyDrivesRefuseEveryChange)
{
    MakeHostFile('D', "DISC.TXT");
    ASSERT_TRUE(MapDrive('R', Host('A').c_str(), DriveKind::Fixed, nullptr, true));
    MakeHostFile('A', "FILE.TXT");
    struct Case {
        char drive;
        uint16_t error;
    };
    // Creating on a CD-ROM is denied; a write-protected disk says so.
    for (Case test : {Case{'D', 5}, Case{'R', 19}}) {
        SCOPED_TRACE(test.drive);
        std::string root = std::string(1, test.drive) + ":\\";
        std::string existing = root + (test.drive == 'D' ? "DISC.TXT" : "FILE.TXT");
        EXPECT_EQ(Create((root + "NEW.TXT").c_str()).ax, test.error);
        EXPECT_EQ(dos::MakeDirectory((root + "SUB").c_str()).ax, test.error);
        EXPECT_EQ(Open(existing.c_str(), kAccessWrite | kShareDenyNone).ax, test.error);
        EXPECT_EQ(dos::DeleteFile(existing.c_str()).ax, test.error);
        EXPECT_EQ(dos::Rename(existing.c_str(), (root + "OTHER.TXT").c_str()).ax, test.error);
        EXPECT_EQ(dos::SetAttributes(existing.c_str(), 0).ax, test.error);
        dos::Registers reading = Open(existing.c_str(), kAccessRead | kShareDenyNone);
        EXPECT_FALSE(reading.carry);
        dos::CloseHandle(reading.ax);
    }
    EXPECT_FALSE(HostExists(Host('D', "NEW.TXT")));
}

TEST_F(HostedDos, LabelsComeFromFindWithTheVolumeAttribute)
{
    dos::FindRecord record;
    dos::SetTransferAddress(&record);
    ASSERT_FALSE(dos::FindFirst("D:\\*.*", kAttrVolumeLabel).carry);
    EXPECT_EQ(record.attribute, kAttrVolumeLabel);
    EXPECT_STREQ(record.name, "DATA");
    EXPECT_EQ(dos::FindNext().ax, kNoMoreFiles);
    EXPECT_EQ(dos::FindFirst("A:\\*.*", kAttrVolumeLabel).ax, kNoMoreFiles) << "A: has no label";
    ASSERT_TRUE(MapDrive('L', Host('A').c_str(), DriveKind::Fixed, "elevenchars"));
    ASSERT_FALSE(dos::FindFirst("L:\\*.*", kAttrVolumeLabel).carry);
    EXPECT_STREQ(record.name, "ELEVENCH.ARS");
}

// A label of 11 characters is 12 in its 8.3 form, one more than a 17-byte
// FSINFO holds with the terminator.
TEST_F(HostedDos, ALongLabelNeedsTheLargerRecord)
{
    ASSERT_TRUE(MapDrive('L', Host('A').c_str(), DriveKind::Fixed, "ABCDEFGHIJK"));
    FSINFO info;
    memset(static_cast<void *>(&info), 0x55, sizeof info);
    EXPECT_EQ(DosQFSInfo(12, 2, &info, sizeof info), kBufferOverflow);
    EXPECT_EQ(info.szVolLabel[0], 0x55);
    char buffer[kFsInfoBufferSize];
    ASSERT_EQ(DosQFSInfo(12, 2, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer + 5, "ABCDEFGH.IJK");
    STRING label(0);
    ASSERT_TRUE(PathName("L:").VolumeLabel(label));
    EXPECT_STREQ(label.Text(), "ABCDEFGH.IJK");
}

} // namespace

namespace {

struct Refusal {
    std::string table;
    std::string told;  // the stderr file the child writes
};

// With `table` as DOSKIT_DRIVES, the hosted DOS starts (twice) and is asked
// for a drive; => 0 when it mapped none and DriveTableRefusal names the entry.
int StartWithTable(void *context)
{
    const Refusal &refusal = *static_cast<const Refusal *>(context);
    int told = open(refusal.told.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (told < 0 || dup2(told, 2) != 2)
        return 10;
    setenv("DOSKIT_DRIVES", refusal.table.c_str(), 1);
    ResetHostDos();
    ResetHostDos();
    if (!dos::IoctlIsRemovable(3).carry)
        return 1;  // C: is mapped
    return strlen(DriveTableRefusal()) == 0 ? 2 : 0;
}

std::string Contents(const std::string &path)
{
    std::string text;
    if (FILE *file = fopen(path.c_str(), "r")) {
        char buffer[512];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, n);
        fclose(file);
    }
    return text;
}

} // namespace

TEST_F(HostedDos, ARefusedDriveTableIsToldOnceAndMapsNothing)
{
    std::string c = Host('C');
    const struct {
        std::string table, why;
    } cases[] = {
        {"C=" + c + ";A=" + c + ",floppy",
         "the entry \"A=" + c + ",floppy\" is refused: \"floppy\" is no option (fixed, removable, "
         "cdrom, network, readonly, label=TEXT, cp=437, cp=850)"},
        {"C=" + base_ + "/missing",
         "the entry \"C=" + base_ + "/missing\" is refused: the folder " + base_ +
             "/missing: No such file or directory"},
        {"C=" + c + ";c=" + c, "the entry \"c=" + c + "\" is refused: drive C: is mapped twice"},
        {"C", "the entry \"C\" is refused: it is not LETTER=FOLDER[,OPTION...]"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.table);
        Refusal refusal = {test.table, base_ + "/told.txt"};
        EXPECT_EQ(0, InChild(StartWithTable, &refusal));
        EXPECT_EQ("DOSKIT_DRIVES: " + test.why + "; no drive is mapped\n", Contents(refusal.told));
    }
    // A table taken, and an empty one (no drives at all), are no refusal.
    EXPECT_STREQ("", DriveTableRefusal());
    Refusal empty = {"", base_ + "/told.txt"};
    EXPECT_EQ(2, InChild(StartWithTable, &empty));
    EXPECT_EQ("", Contents(empty.told));
}
