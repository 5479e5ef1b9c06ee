// The packed date and time of the kernel records: building and reading them.
#include <gtest/gtest.h>

#include "kernel/DosTypes.h"

namespace {

// Checks the packed date and time words in both directions: Make has to give the listed word, and
// the readers have to give back what went in. The only loss allowed is the odd second, since a
// time keeps seconds in steps of two. Records made with empty braces must hold zero in the fields
// checked.
TEST(PackedDate, BuildsAndReadsTheFields)
{
    struct Case {
        uint16_t year, month, day;
        uint16_t word;
    };
    // The year is kept as an offset from 1980 in 7 bits, so 1980 and 2107 are its limits. For
    // 1995-07-14, 15 << 9 is 0x1E00, 7 << 5 is 0xE0 and the day is 0x0E, together 0x1EEE.
    const Case cases[] = {
        {1980, 1, 1, 0x0021},
        {1995, 7, 14, 0x1EEE},
        {2026, 12, 22, 0x5D96},
        {2107, 12, 31, 0xFF9F},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        FDATE date = FDATE::Make(c.year, c.month, c.day);
        EXPECT_EQ(c.word, date.word);
        EXPECT_EQ(c.year, date.Year());
        EXPECT_EQ(c.month, date.Month());
        EXPECT_EQ(c.day, date.Day());
    }
    EXPECT_EQ(0, FDATE().word);
    EXPECT_EQ(1980, FDATE().Year());
}

TEST(PackedTime, BuildsAndReadsTheFields)
{
    struct Case {
        uint16_t hours, minutes, seconds;
        uint16_t word;
    };
    // For 13:45:30, 13 << 11 is 0x6800, 45 << 5 is 0x5A0 and half of 30 is 0x0F, together 0x6DAF.
    const Case cases[] = {
        {0, 0, 0, 0x0000},
        {13, 45, 30, 0x6DAF},
        {23, 59, 58, 0xBF7D},
        {23, 59, 59, 0xBF7D}, // an odd second is rounded down
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.hours << ":" << c.minutes << ":" << c.seconds);
        FTIME time = FTIME::Make(c.hours, c.minutes, c.seconds);
        EXPECT_EQ(c.word, time.word);
        EXPECT_EQ(c.hours, time.Hours());
        EXPECT_EQ(c.minutes, time.Minutes());
        // 59 is stored as 29 steps and reads back as 58.
        EXPECT_EQ(c.seconds & ~1, time.Seconds());
        EXPECT_EQ(c.seconds / 2, time.TwoSeconds());
    }
    EXPECT_EQ(0, FTIME().word);
}

TEST(Records, DefaultMadeRecordsHoldZeroStamps)
{
    FILEFINDBUF found = {};
    EXPECT_EQ(0, found.fdateLastWrite.word);
    EXPECT_EQ(0, found.ftimeLastWrite.word);
    EXPECT_EQ(0u, found.cbFile);
    EXPECT_EQ(0, found.achName[0]);
}

} // namespace
