// DiskFile::GetDateTime gives the host file's modification time as the DOS
// packed last-write date and time, in local time.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "doskit.h"

namespace {

// Checks the packed date and time that a DiskFile reports against a modification time set on the
// host. Each test gets a new temporary folder mapped as drive F:, with DATED.TXT made in it
// through DiskFile. Touch then dates the file by its host path and the test reads it back by its
// DOS path, so both paths must lead to the same file.
class FileDate : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
        char folder[] = "/tmp/doskit-filedate-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folder));
        folder_ = folder;
        ASSERT_TRUE(doskit::MapDrive('F', folder, doskit::DriveKind::Fixed, nullptr));
        DiskFile file("F:\\DATED.TXT");
        ASSERT_EQ(0, file.Create(doskit::kAccessReadWrite | doskit::kShareDenyNone));
        ASSERT_TRUE(file.WriteExact("dated", 5));
        ASSERT_EQ(0, file.Close());
    }
    void TearDown() override
    {
        doskit::UnmapDrive('F');
        // rmdir removes only an empty folder, so the file goes first.
        unlink(HostPath().c_str());
        rmdir(folder_.c_str());
    }
    std::string HostPath() const { return folder_ + "/DATED.TXT"; }

    // Sets the host file's modification time to a local date and time.
    void Touch(int year, int month, int day, int hours, int minutes, int seconds)
    {
        tm local = {};
        // tm counts years from 1900 and months from 0: February 2001 becomes 101 and 1.
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hours;
        local.tm_min = minutes;
        local.tm_sec = seconds;
        // A negative value lets mktime find out whether daylight saving time holds on that date.
        local.tm_isdst = -1;
        timeval times[2] = {{mktime(&local), 0}, {mktime(&local), 0}};
        ASSERT_EQ(0, utimes(HostPath().c_str(), times));
    }

private:
    std::string folder_;
};

} // namespace

TEST_F(FileDate, GetDateTimeGivesTheModificationTime)
{
    struct Case {
        int year, month, day, hours, minutes, seconds;
    } cases[] = {
        {2001, 2, 3, 4, 5, 6},
        {1980, 1, 1, 0, 0, 0},
        {1999, 12, 31, 23, 59, 59},   // an odd second is rounded down
        {2107, 12, 31, 23, 59, 58},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        Touch(c.year, c.month, c.day, c.hours, c.minutes, c.seconds);
        DiskFile file("F:\\DATED.TXT");
        ASSERT_EQ(0, file.Open(doskit::kAccessRead | doskit::kShareDenyNone));
        FDATE date;
        FTIME time;
        EXPECT_EQ(0, file.GetDateTime(date, time));
        EXPECT_EQ(FDATE::Make(c.year, c.month, c.day).word, date.word);
        EXPECT_EQ(FTIME::Make(c.hours, c.minutes, c.seconds).word, time.word);
        EXPECT_EQ(0, file.Close());
    }
}
