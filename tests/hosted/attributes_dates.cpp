// Attributes kept on the host, and packed dates clamped to DOS's range.
#include "HostedFixture.h"

#include "platform/hosted/view/DosDates.h"

#include <fcntl.h>
#include <sched.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>
#include <vector>

using namespace doskit;
using doskit_test::HostedDos;

namespace {

class Attributes : public HostedDos {
protected:
    void SetUp() override
    {
        HostedDos::SetUp();
        dos::SetTransferAddress(&record_);
        char probe[4];
        MakeHostFile('C', "PROBE");
        xattrs_ = setxattr(Host('C', "PROBE").c_str(), "user.probe", "1", 1, 0) == 0 ||
                  getxattr(Host('C', "PROBE").c_str(), "user.probe", probe, sizeof probe) >= 0;
    }

    // The attribute byte find first reports, or -1.
    int AttributesOf(const char *path)
    {
        return dos::FindFirst(path, kAttrHidden | kAttrSystem | kAttrDirectory).carry ? -1 : record_.attribute;
    }

    std::string Kept(const std::string &host)
    {
        char text[32] = {};
        ssize_t n = getxattr(host.c_str(), "user.DOSATTRIB", text, sizeof text - 1);
        return n < 0 ? "" : std::string(text, static_cast<size_t>(n));
    }

    dos::FindRecord record_;
    bool xattrs_ = false;
};

TEST_F(Attributes, SetAndReadBack)
{
    if (!xattrs_)
        GTEST_SKIP() << "this file system keeps no user extended attributes";
    MakeHostFile('C', "F.TXT");
    MakeHostFolder('C', "DIR");
    struct Case {
        const char *path;
        uint16_t set;
        int seen;
        const char *kept; // the text of user.DOSATTRIB, "" for none
    };
    const Case cases[] = {
        {"C:\\F.TXT", 0x02, 0x02, "0x2"},
        {"C:\\F.TXT", 0x27, 0x27, "0x26"},
        {"C:\\F.TXT", 0x20, 0x20, ""},  // the default is not stored
        {"C:\\F.TXT", 0x00, 0x00, "0x0"},
        {"C:\\F.TXT", 0x01, 0x01, "0x0"},
        {"C:\\DIR", 0x12, 0x12, "0x2"},
        {"C:\\DIR", 0x01, 0x11, "0x1"},  // a read-only folder stays writable on the host
        {"C:\\DIR", 0x00, 0x10, ""},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(std::string(test.path) + " " + std::to_string(test.set));
        ASSERT_FALSE(dos::SetAttributes(test.path, test.set).carry);
        EXPECT_EQ(AttributesOf(test.path), test.seen);
        std::string host = Host('C', test.path + 3);
        EXPECT_EQ(Kept(host), test.kept);
    }
    struct stat status;
    ASSERT_EQ(stat(Host('C', "F.TXT").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0222, 0u) << "read-only clears the write bits";
    ASSERT_EQ(stat(Host('C', "DIR").c_str(), &status), 0);
    EXPECT_NE(status.st_mode & S_IWUSR, 0u);
    // Bits DOS does not let one set.
    for (uint16_t bad : {0x08, 0x10, 0x40, 0x80})
        EXPECT_EQ(dos::SetAttributes("C:\\F.TXT", bad).ax, kAccessDenied) << bad;
    EXPECT_EQ(dos::SetAttributes("C:\\NONE.TXT", 0).ax, kFileNotFound);
    EXPECT_EQ(dos::SetAttributes("C:\\NONE\\X.TXT", 0).ax, kPathNotFound);
}

TEST_F(Attributes, ReadOnlyComesFromTheOwnerWriteBit)
{
    MakeHostFile('C', "HOST.TXT");
    ASSERT_EQ(chmod(Host('C', "HOST.TXT").c_str(), 0444), 0);
    EXPECT_EQ(AttributesOf("C:\\HOST.TXT"), 0x21);
    EXPECT_EQ(Open("C:\\HOST.TXT", kAccessWrite | kShareDenyNone).ax, kAccessDenied);
    EXPECT_EQ(Open("C:\\HOST.TXT", kAccessReadWrite | kShareDenyNone).ax, kAccessDenied);
    EXPECT_EQ(Create("C:\\HOST.TXT").ax, kAccessDenied) << "replace";
    EXPECT_EQ(dos::DeleteFile("C:\\HOST.TXT").ax, kAccessDenied);
    dos::Registers r = Open("C:\\HOST.TXT", kAccessRead | kShareDenyNone);
    EXPECT_FALSE(r.carry);
    dos::CloseHandle(r.ax);
    ASSERT_FALSE(dos::SetAttributes("C:\\HOST.TXT", 0x20).carry);
    EXPECT_FALSE(dos::DeleteFile("C:\\HOST.TXT").carry);
}

// Another keeper of the attribute (a file server) writes the "0x%x" text
// followed by bytes of its own: the text is what counts.
TEST_F(Attributes, AKeptTextFollowedByMoreBytesIsRead)
{
    if (!xattrs_)
        GTEST_SKIP() << "this file system keeps no user extended attributes";
    MakeHostFile('C', "SERVED.TXT");
    std::string value("0x22", 5);
    value += std::string(60, '\x01');
    ASSERT_EQ(setxattr(Host('C', "SERVED.TXT").c_str(), "user.DOSATTRIB", value.data(), value.size(), 0), 0);
    EXPECT_EQ(AttributesOf("C:\\SERVED.TXT"), 0x22);
    EXPECT_EQ(dos::FindFirst("C:\\SERVED.TXT", 0).ax, kNoMoreFiles) << "hidden";
}

// A user who may write a file but does not own it (a colleague's file on a
// shared drive) may set hidden, system and archive, which live beside the
// file, but not read-only, which lives in the mode only the owner may change;
// the refused change leaves nothing half done.
TEST_F(Attributes, ANonOwnerMaySetWhatTheFileKeepsAndNothingElse)
{
    if (!xattrs_)
        GTEST_SKIP() << "this file system keeps no user extended attributes";
    if (geteuid() != 0)
        GTEST_SKIP() << "becoming another user needs root";
    MakeHostFile('C', "SHARED.TXT");
    ASSERT_EQ(chmod(Host('C', "SHARED.TXT").c_str(), 0666), 0);
    ASSERT_EQ(chmod(base_.c_str(), 0711), 0);
    int status = InChild(
        [](void *) {
            if (setgid(65534) != 0 || setuid(65534) != 0 || prctl(PR_SET_DUMPABLE, 1) != 0)
                return 1;
            int bits = 0;
            if (dos::SetAttributes("C:\\SHARED.TXT", 0x22).carry)
                bits |= 2;
            if (dos::SetAttributes("C:\\SHARED.TXT", 0x07).ax != kAccessDenied)
                bits |= 4;
            return bits;
        },
        nullptr);
    EXPECT_EQ(status, 0) << "bits: 1 no other user, 2 hidden refused, 4 read-only let through";
    EXPECT_EQ(Kept(Host('C', "SHARED.TXT")), "0x22");
    struct stat host;
    ASSERT_EQ(stat(Host('C', "SHARED.TXT").c_str(), &host), 0);
    EXPECT_EQ(host.st_mode & 07777, 0666u);
}

TEST_F(Attributes, ArchiveIsSetOnCreateAndWrite)
{
    if (!xattrs_)
        GTEST_SKIP() << "this file system keeps no user extended attributes";
    dos::Registers r = Create("C:\\NEW.TXT", kAttrHidden);
    ASSERT_FALSE(r.carry);
    EXPECT_EQ(AttributesOf("C:\\NEW.TXT"), 0x22);
    dos::CloseHandle(r.ax);
    ASSERT_FALSE(dos::SetAttributes("C:\\NEW.TXT", 0x00).carry);
    r = Open("C:\\NEW.TXT", kAccessWrite | kShareDenyNone);
    ASSERT_FALSE(r.carry);
    EXPECT_EQ(AttributesOf("C:\\NEW.TXT"), 0x00) << "opening alone changes nothing";
    EXPECT_EQ(dos::WriteHandle(r.ax, "abc", 3).ax, 3);
    EXPECT_EQ(AttributesOf("C:\\NEW.TXT"), 0x20);
    // Cleared while the handle (deny none) stays open and writes on: the
    // close makes it archive again, as DOS's close does.
    ASSERT_FALSE(dos::SetAttributes("C:\\NEW.TXT", 0x00).carry);
    EXPECT_EQ(dos::WriteHandle(r.ax, "d", 1).ax, 1);
    dos::CloseHandle(r.ax);
    EXPECT_EQ(AttributesOf("C:\\NEW.TXT"), 0x20);
    // Created read-only: the creating handle may still write.
    r = Create("C:\\RO.TXT", kAttrReadOnly);
    ASSERT_FALSE(r.carry);
    EXPECT_EQ(dos::WriteHandle(r.ax, "abc", 3).ax, 3);
    dos::CloseHandle(r.ax);
    EXPECT_EQ(AttributesOf("C:\\RO.TXT"), 0x21);
    EXPECT_EQ(Create("C:\\BAD.TXT", kAttrVolumeLabel).ax, kAccessDenied);
    EXPECT_EQ(Create("C:\\BAD.TXT", kAttrDirectory).ax, kAccessDenied);
    EXPECT_FALSE(HostExists(Host('C', "BAD.TXT")));
}

// Searches remember what they read of an entry's kept bits; a change made on
// the host must still show in the next search, whether it comes within the
// kernel's time-stamp resolution of the last read or long after, and through
// another name of the same file.
TEST_F(Attributes, ChangesMadeOnTheHostShowInTheNextSearch)
{
    if (!xattrs_)
        GTEST_SKIP() << "this file system keeps no user extended attributes";
    MakeHostFile('C', "K/F.TXT");
    ASSERT_EQ(link(Host('C', "K/F.TXT").c_str(), Host('C', "K/LINKED.TXT").c_str()), 0);
    struct Case {
        const char *host;   // the name changed on the host
        const char *kept;   // user.DOSATTRIB, nullptr to remove it
        bool settleFirst;   // whether the last read lies well in the past
        int seen;
    };
    const Case cases[] = {
        {"K/F.TXT", "0x22", false, 0x22},
        {"K/F.TXT", "0x24", false, 0x24},
        {"K/F.TXT", "0x26", true, 0x26},
        {"K/LINKED.TXT", "0x2", true, 0x02},
        {"K/F.TXT", nullptr, true, 0x20},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(std::string(test.host) + " " + (test.kept != nullptr ? test.kept : "removed"));
        if (test.settleFirst) {
            usleep(50 * 1000);
            ASSERT_NE(AttributesOf("C:\\K\\F.TXT"), -1);
            ASSERT_NE(AttributesOf("C:\\K\\LINKED.TXT"), -1);
        }
        std::string host = Host('C', test.host);
        if (test.kept != nullptr)
            ASSERT_EQ(setxattr(host.c_str(), "user.DOSATTRIB", test.kept, strlen(test.kept), 0), 0);
        else
            ASSERT_EQ(removexattr(host.c_str(), "user.DOSATTRIB"), 0);
        EXPECT_EQ(AttributesOf("C:\\K\\F.TXT"), test.seen);
        EXPECT_EQ(AttributesOf("C:\\K\\LINKED.TXT"), test.seen);
        std::vector<int> listed;
        for (dos::Registers r = dos::FindFirst("C:\\K\\*.TXT", kAttrHidden | kAttrSystem | kAttrDirectory); !r.carry; r = dos::FindNext())
            listed.push_back(record_.attribute);
        EXPECT_EQ(listed, std::vector<int>(2, test.seen));
    }
}

TEST_F(Attributes, WithoutExtendedAttributesOnlyWhatStaysTrueIsAccepted)
{
    SetExtendedAttributesUsable(false);
    MakeHostFile('C', "F.TXT");
    MakeHostFolder('C', "DIR");
    struct Case {
        const char *path;
        uint16_t set;
        uint16_t error;
        int seen;
    };
    const Case cases[] = {
        {"C:\\F.TXT", 0x20, 0, 0x20},
        {"C:\\F.TXT", 0x21, 0, 0x21},  // read-only lives in the mode bits
        {"C:\\F.TXT", 0x02, 5, 0x21},
        {"C:\\F.TXT", 0x00, 5, 0x21},
        {"C:\\F.TXT", 0x24, 5, 0x21},
        {"C:\\DIR", 0x00, 0, 0x10},
        {"C:\\DIR", 0x02, 5, 0x10},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(std::string(test.path) + " " + std::to_string(test.set));
        EXPECT_EQ(dos::SetAttributes(test.path, test.set).ax, test.error);
        EXPECT_EQ(AttributesOf(test.path), test.seen);
    }
    EXPECT_EQ(Create("C:\\HID.TXT", kAttrHidden).ax, kAccessDenied);
    EXPECT_FALSE(HostExists(Host('C', "HID.TXT"))) << "a refused create leaves nothing";
    dos::Registers r = Create("C:\\OK.TXT", 0x00);
    EXPECT_FALSE(r.carry);
    dos::CloseHandle(r.ax);
}

TEST_F(HostedDos, CdromFilesAreReadOnly)
{
    MakeHostFile('D', "DISC.TXT");
    dos::FindRecord record;
    dos::SetTransferAddress(&record);
    ASSERT_FALSE(dos::FindFirst("D:\\DISC.TXT", 0).carry);
    EXPECT_EQ(record.attribute, kAttrArchive | kAttrReadOnly);
}

TEST_F(HostedDos, DatesAreLocalAndClampedToDosRange)
{
    setenv("TZ", "UTC0", 1);
    tzset();
    struct Case {
        const char *when; // host modification time, UTC
        uint16_t date;
        uint16_t time;
    };
    auto date = [](int y, int m, int d) { return static_cast<uint16_t>(((y - 1980) << 9) | (m << 5) | d); };
    auto time = [](int h, int m, int s) { return static_cast<uint16_t>((h << 11) | (m << 5) | (s / 2)); };
    const Case cases[] = {
        {"2024-02-29 13:45:31", date(2024, 2, 29), time(13, 45, 30)},
        {"1980-01-01 00:00:00", date(1980, 1, 1), time(0, 0, 0)},
        {"1979-12-31 23:59:59", date(1980, 1, 1), time(0, 0, 0)},
        {"1970-01-01 00:00:00", date(1980, 1, 1), time(0, 0, 0)},
        {"1901-06-01 12:00:00", date(1980, 1, 1), time(0, 0, 0)},
        {"2107-12-31 23:59:59", date(2107, 12, 31), time(23, 59, 58)},
        {"2108-01-01 00:00:00", date(2107, 12, 31), time(23, 59, 58)},
        {"2400-01-01 00:00:00", date(2107, 12, 31), time(23, 59, 58)},
    };
    MakeHostFile('C', "DATED.TXT");
    dos::FindRecord record;
    dos::SetTransferAddress(&record);
    for (const Case &test : cases) {
        SCOPED_TRACE(test.when);
        struct tm parts = {};
        ASSERT_NE(strptime(test.when, "%Y-%m-%d %H:%M:%S", &parts), nullptr);
        struct timespec times[2];
        times[0].tv_sec = times[1].tv_sec = timegm(&parts);
        times[0].tv_nsec = times[1].tv_nsec = 0;
        ASSERT_EQ(utimensat(AT_FDCWD, Host('C', "DATED.TXT").c_str(), times, 0), 0);
        dos::Registers r = Open("C:\\DATED.TXT", kAccessRead | kShareDenyNone);
        ASSERT_FALSE(r.carry);
        dos::Registers when = dos::GetFileDateTime(r.ax);
        EXPECT_EQ(when.dx, test.date);
        EXPECT_EQ(when.cx, test.time);
        dos::CloseHandle(r.ax);
        ASSERT_FALSE(dos::FindFirst("C:\\DATED.TXT", 0).carry);
        EXPECT_EQ(uint16_t(record.date), test.date);
        EXPECT_EQ(uint16_t(record.time), test.time);
    }
    unsetenv("TZ");
    tzset();
}

// Dates are converted through the zone the C library has set up, whatever
// the conversions before: across daylight-saving changes, in zones with
// half- and quarter-hour offsets, one with leap seconds, and after the zone
// changes between two conversions of the same times.
TEST(DosDates, EveryTimeIsTheLocalTimeOfItsZone)
{
    const char *zones[] = {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "Europe/Berlin", "Asia/Kathmandu",
                           "Australia/Lord_Howe", "right/UTC", "EST5EDT,M3.2.0,M11.1.0"};
    // Around Europe's and America's changes in 2026, and a stretch with a
    // leap second behind it.
    const time_t starts[] = {1774746000 - 86400, 1772953200 - 86400, 1793318400 - 86400, 1483228800 - 7200};
    for (const char *zone : zones) {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        tzset();
        int wrong = 0;
        for (time_t start : starts) {
            for (time_t when = start; when < start + 2 * 86400; when += 97) {
                struct tm local;
                ASSERT_NE(localtime_r(&when, &local), nullptr);
                int second = local.tm_sec > 59 ? 59 : local.tm_sec;
                uint16_t date = static_cast<uint16_t>(((local.tm_year + 1900 - 1980) << 9) | ((local.tm_mon + 1) << 5) |
                                                      local.tm_mday);
                uint16_t time = static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (second / 2));
                hosted::PackedDateTime packed = hosted::PackLocalTime(when);
                if (packed.date != date || packed.time != time) {
                    if (++wrong <= 3)
                        ADD_FAILURE() << "at " << when;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        // The next zone starts in the hour this one converts last.
        hosted::PackLocalTime(starts[0]);
        hosted::PackLocalTime(starts[0] + 1);
    }
    unsetenv("TZ");
    tzset();
}

} // namespace

namespace {

// The same on a real file system without user extended attributes (ramfs),
// mounted in a mount namespace of a child process so that nothing outlives
// it. Needs the right to make one; skipped elsewhere.
TEST_F(HostedDos, AFileSystemWithoutExtendedAttributes)
{
    std::string folder = base_ + "/ramfs";
    mkdir(folder.c_str(), 0777);
    static std::string mountPoint;
    mountPoint = folder;
    int outcome = InChild(
        [](void *) {
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("none", mountPoint.c_str(), "ramfs", 0, nullptr) != 0)
                return 77;
            if (!MapDrive('R', mountPoint.c_str(), DriveKind::Fixed, nullptr))
                return 1;
            int bits = 0;
            dos::Registers file = dos::ExtendedOpen("R:\\F.TXT", kAccessReadWrite | kShareDenyNone, 0, kCreateNew);
            if (file.carry)
                return 2;
            dos::CloseHandle(file.ax);
            if (dos::SetAttributes("R:\\F.TXT", 0x02).ax != kAccessDenied)
                bits |= 4;
            if (dos::SetAttributes("R:\\F.TXT", 0x00).ax != kAccessDenied)
                bits |= 8;
            if (dos::SetAttributes("R:\\F.TXT", 0x21).carry)
                bits |= 16;
            dos::FindRecord record;
            dos::SetTransferAddress(&record);
            if (dos::FindFirst("R:\\F.TXT", kAttrHidden | kAttrSystem | kAttrDirectory).carry || record.attribute != (kAttrArchive | kAttrReadOnly))
                bits |= 32;
            if (dos::ExtendedOpen("R:\\HID.TXT", kAccessReadWrite | kShareDenyNone, 0x02, kCreateNew).ax != kAccessDenied ||
                !dos::FindFirst("R:\\HID.TXT", kAttrHidden | kAttrSystem | kAttrDirectory).carry)
                bits |= 64;
            return bits;
        },
        nullptr);
    if (outcome == 77)
        GTEST_SKIP() << "no right to mount a ramfs in a mount namespace here";
    EXPECT_EQ(outcome, 0) << "bits: 4 hidden kept, 8 archive cleared, 16 read-only refused, "
                             "32 attributes read back, 64 hidden create";
}

} // namespace
