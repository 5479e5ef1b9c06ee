// What the hosted DOS does behind doskit's extras: a removable drive without
// its folder is a drive without its disk, SIGINT is a break while the handler
// is in, dates by handle are the host file's modification time, free space
// is the host file system's, true names stay in DOS form, labels live in the
// drive table, and the version, environment, program path and command tail
// come from the process.
#include "HostedFixture.h"

#include "kernel/DosCalls.h"
#include "kernel/DosExtras.h"

#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

using namespace doskit;
using doskit_test::HostedDos;

namespace {

// Drive numbers count from 1 here, A being 1.
const uint16_t kDriveA = 1, kDriveC = 3;

class Extras : public HostedDos {
protected:
    // Gives back just the DOS result of opening F.TXT on A:. With kOpenExisting a missing file is
    // not created, so the same call can be repeated as the state of the drive changes.
    uint16_t OpenA()
    {
        HFILE handle = -1;
        uint16_t action;
        return DosOpen("A:\\F.TXT", &handle, &action, 0, 0, kOpenExisting, kReadWrite, 0);
    }
};

// Fetches the details DOS keeps about a failure, which can say more than the code the failing call
// returned.
ExtendedError LastError()
{
    ExtendedError info = {};
    DosQExtendedError(&info);
    return info;
}

} // namespace

TEST_F(Extras, RemovableDriveWithoutItsFolderIsNotReady)
{
    MakeHostFile('A', "F.TXT");
    // The folder itself has to go, not just the file in it: an empty folder would still be a disk
    // in the drive.
    ASSERT_EQ(0, system(("rm -rf '" + Host('A') + "'").c_str()));
    EXPECT_EQ(kNotReady, OpenA());
    EXPECT_EQ(kNotReady, LastError().error);
    EXPECT_EQ(0, DosInstallCriticalErrorHandler());
    // The same open now returns a different code, because the installed handler answers the
    // critical error with "fail".
    EXPECT_EQ(kFailOnInt24, OpenA());
    ExtendedError info = LastError();
    EXPECT_EQ(kNotReady, info.error);             // the error behind the "fail"
    EXPECT_EQ(5, info.errorClass);
    EXPECT_EQ(7, info.action);
    EXPECT_EQ(2, info.locus);
    uint32_t free, total;
    // The two codes differ here as well: the call returns kInvalidDrive, while the extended error
    // still says the drive was not ready.
    EXPECT_EQ(kInvalidDrive, DosQFreeSpace(kDriveA, &free, &total));
    EXPECT_EQ(kNotReady, LastError().error);
    EXPECT_EQ(0, DosRestoreCriticalErrorHandler());
    EXPECT_EQ(kNotReady, OpenA());
    // A folder made again is a new disk in the drive.
    MakeHostFile('A', "F.TXT");
    EXPECT_EQ(0, OpenA());
    EXPECT_EQ(0, DosQFreeSpace(kDriveA, &free, &total));
}

TEST_F(Extras, RemovableDriveMayBeMappedBeforeItsFolderExists)
{
    std::string later = Host('A') + "-later";
    ASSERT_TRUE(MapDrive('B', later.c_str(), DriveKind::Removable, nullptr));
    // The same missing folder is refused for a fixed drive, so the allowance belongs to the
    // removable kind.
    EXPECT_FALSE(MapDrive('E', later.c_str(), DriveKind::Fixed, nullptr));
    EXPECT_EQ(kNotReady, DosChDir("B:\\", 0));
    ASSERT_EQ(0, mkdir(later.c_str(), 0755));
    EXPECT_EQ(0, DosChDir("B:\\", 0));
    UnmapDrive('B');
    rmdir(later.c_str());
}

TEST_F(Extras, SigintIsABreakWhileTheHandlerIsIn)
{
    struct sigaction before = {};
    sigaction(SIGINT, nullptr, &before);
    // Must succeed before the signals are raised, since the default action of SIGINT ends the
    // process.
    ASSERT_EQ(0, DosInstallBreakHandler());
    EXPECT_FALSE(DosBreakSeen());
    // raise returns only after the handler has run, so no waiting is needed. Two signals make a
    // single break: the first DosBreakSeen reports and clears it, the second finds nothing.
    raise(SIGINT);
    raise(SIGINT);
    EXPECT_TRUE(DosBreakSeen());
    EXPECT_FALSE(DosBreakSeen());
    EXPECT_EQ(0, DosRestoreBreakHandler());
    struct sigaction after = {};
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(before.sa_handler, after.sa_handler);
}

TEST_F(Extras, DateByHandleIsTheHostModificationTime)
{
    uint16_t handle = Create("C:\\DATED.TXT").ax;
    // DOS keeps seconds in steps of two, so an even 58 comes back exactly.
    ASSERT_EQ(0, DosSetFileDateTime(handle, FDATE::Make(1999, 12, 31), FTIME::Make(23, 59, 58)));
    struct stat status;
    ASSERT_EQ(0, stat((Host('C') + "/DATED.TXT").c_str(), &status));
    struct tm local;
    // A DOS date carries no time zone and is taken as local time. In struct tm years count from
    // 1900 and months from 0, hence 99 and 11 below.
    localtime_r(&status.st_mtime, &local);
    EXPECT_EQ(99, local.tm_year);
    EXPECT_EQ(11, local.tm_mon);
    EXPECT_EQ(31, local.tm_mday);
    EXPECT_EQ(23, local.tm_hour);
    EXPECT_EQ(59, local.tm_min);
    EXPECT_EQ(58, local.tm_sec);
    EXPECT_EQ(0, DosClose(handle));

    ASSERT_TRUE(SetDrives(("C=" + Host('C') + ",readonly").c_str()));
    handle = MustOpen("C:\\DATED.TXT", kAccessRead | kShareDenyNone);
    // The handle opened without trouble for reading; it is the change of date that the read-only
    // drive refuses.
    EXPECT_EQ(kWriteProtected, DosSetFileDateTime(handle, FDATE::Make(2000, 1, 1), FTIME::Make(0, 0, 0)));
    EXPECT_EQ(0, DosClose(handle));
}

TEST_F(Extras, FreeSpaceIsTheHostFileSystemsAsDosShowsIt)
{
    struct statvfs host;
    ASSERT_EQ(0, statvfs(Host('C').c_str(), &host));
    uint64_t hostTotal = static_cast<uint64_t>(host.f_blocks) * host.f_frsize;
    uint64_t free64 = 0, total64 = 0;
    ASSERT_EQ(0, DosQFreeSpace64(kDriveC, &free64, &total64));
    EXPECT_LE(total64, hostTotal);
    EXPECT_GT(total64, hostTotal - hostTotal / 100);   // whole clusters of it
    uint32_t free = 0, total = 0;
    ASSERT_EQ(0, DosQFreeSpace(kDriveC, &free, &total));
    const uint64_t kMost = 65535ull * 32768;             // 65535 clusters of 32 KB
    // Below the limit this holds only if total is more than half of total64. With total64 1000 and
    // total 960 the remainder is 40, and 1000 - 40 is 960; with total 400 it would give 800 and
    // fail. From the limit upwards total is compared with itself, and the bound on the next line
    // does the checking.
    EXPECT_EQ(total, total64 < kMost ? total64 - total64 % total : total);
    EXPECT_LE(total, kMost);
    EXPECT_LE(free, total);
    ASSERT_TRUE(SetDrives(("C=" + Host('C') + ",readonly").c_str()));
    ASSERT_EQ(0, DosQFreeSpace(kDriveC, &free, &total));
    EXPECT_EQ(0u, free);                                 // nothing can be written there
}

TEST_F(Extras, TrueNameIsTheDosFormNeverAHostPath)
{
    MakeHostFile('C', "Long Folder Name/file.txt");
    char name[kTrueNameSize];
    // The "." step drops out and the letters become capitals, but the short name stays short
    // instead of turning into the long one.
    ASSERT_EQ(0, DosQTrueName("c:\\LONGFO~1\\.\\file.txt", name));
    EXPECT_STREQ("C:\\LONGFO~1\\FILE.TXT", name);
    ASSERT_EQ(0, DosQTrueName("C:\\*.*", name));
    // Each * is spread over the rest of its field: eight question marks for the name, three for
    // the extension.
    EXPECT_STREQ("C:\\????????.???", name);
    ASSERT_EQ(0, DosQTrueName("C:\\SUB\\con", name));
    // A device name loses its folder, which this test never makes, and is joined to the drive with
    // a forward slash.
    EXPECT_STREQ("C:/CON", name);
}

TEST_F(Extras, LabelsLiveInTheDriveTable)
{
    EXPECT_EQ(0, DosSetVolumeLabel(kDriveC, "changed"));
    uint8_t info[24] = {};
    // A length of 17 leaves room for a label of up to 11 characters with its terminator, counting
    // the dot of the 8.3 form.
    ASSERT_EQ(0, DosQFSInfo(kDriveC, 2, info, 17));
    EXPECT_STREQ("CHANGED", reinterpret_cast<FSINFO *>(info)->szVolLabel);
    // Mapping the same folder again brings back the label from the table text, so "CHANGED" was
    // not kept in the folder.
    ASSERT_TRUE(SetDrives(("C=" + Host('C') + ",label=HOSTTEST").c_str()));
    ASSERT_EQ(0, DosQFSInfo(kDriveC, 2, info, 17));
    EXPECT_STREQ("HOSTTEST", reinterpret_cast<FSINFO *>(info)->szVolLabel);   // nothing on the disk
    ASSERT_TRUE(SetDrives(("C=" + Host('C') + ",readonly,label=HOSTTEST").c_str()));
    EXPECT_EQ(kWriteProtected, DosSetVolumeLabel(kDriveC, "X"));
}

TEST_F(Extras, VersionIsSettable)
{
    uint8_t major, minor;
    SetDosVersion(3, 30);
    DosQVersion(&major, &minor);
    EXPECT_EQ(3, major);
    EXPECT_EQ(30, minor);
    // The reset puts the default 6.22 back, which also keeps 3.30 from reaching later tests.
    ResetHostDos();
    DosQVersion(&major, &minor);
    EXPECT_EQ(6, major);
    EXPECT_EQ(22, minor);
}

TEST_F(Extras, EnvironmentIsTheProcesssAsItIsNow)
{
    ASSERT_EQ(0, setenv("DOSKIT_EXTRA", "one=two", 1));
    char value[32];
    // The name is found whatever its case, and the value is all that follows the first '=', so its
    // own '=' survives.
    EXPECT_EQ(0, DosQEnvironmentValue("doskit_extra", value, sizeof value));
    EXPECT_STREQ("one=two", value);
    unsetenv("DOSKIT_EXTRA");
    EXPECT_EQ(kFileNotFound, DosQEnvironmentValue("DOSKIT_EXTRA", value, sizeof value));
}

TEST_F(Extras, ProgramPathOnTheDriveThatHoldsIt)
{
    char self[4096];
    // readlink adds no terminator; one byte is held back for the zero stored below.
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(length, 0);
    self[length] = 0;
    // Copies from the start up to, but not including, the last slash, which leaves the program's
    // folder.
    std::string folder(self, strrchr(self, '/'));
    ASSERT_TRUE(MapDrive('P', folder.c_str(), DriveKind::Fixed, nullptr));
    char path[80];
    ASSERT_EQ(0, DosQProgramPath(path, sizeof path));
    EXPECT_EQ(0, strncmp("P:\\", path, 3)) << path;
    EXPECT_EQ(nullptr, strchr(path, '/'));
    HFILE handle = -1;
    uint16_t action;
    ASSERT_EQ(0, DosOpen(path, &handle, &action, 0, 0, kOpenExisting, kAccessRead | kShareDenyNone, 0));
    char magic[4];
    uint16_t read = 0;
    EXPECT_EQ(0, DosRead(handle, magic, 4, &read));
    // The literal is split because E is a hex digit and would otherwise be read as part of the
    // \x7F escape.
    EXPECT_EQ(0, memcmp("\x7F" "ELF", magic, 4));            // the program itself
    DosClose(handle);
    UnmapDrive('P');
    // With P: gone no mapped drive covers the program's folder, so there is no DOS path to give.
    EXPECT_EQ(kFileNotFound, DosQProgramPath(path, sizeof path));
}

TEST_F(Extras, CommandTailFromTheArguments)
{
    const char *const argv[] = {"prog", "/A/S", "two words", "", "x\"y", nullptr};
    SetProgramArguments(5, argv);
    char tail[kCommandTailSize];
    uint16_t count = 0;
    EXPECT_EQ(0, DosQCommandTail(tail, &count));
    // The program name is left out and each argument gets a blank in front. Only the argument with
    // a blank and the empty one are quoted; a quote inside an argument passes unchanged.
    EXPECT_STREQ(" /A/S \"two words\" \"\" x\"y", tail);
    EXPECT_EQ(strlen(tail), count);
    std::string longArgument(200, 'x');
    const char *const longArgv[] = {"prog", longArgument.c_str(), nullptr};
    SetProgramArguments(2, longArgv);
    EXPECT_EQ(0, DosQCommandTail(tail, &count));
    // The blank and 200 letters make 201 characters, which are cut to fit.
    EXPECT_EQ(126, count);                      // DOS keeps 126 characters
    SetProgramArguments(0, nullptr);
    EXPECT_EQ(0, DosQCommandTail(tail, &count));
    // This needs a run whose first argument is --gtest_filter=; the 16 characters compared include
    // the leading blank.
    EXPECT_EQ(0, strncmp(" --gtest_filter=", tail, 16)) << tail;   // the process's own again
}
