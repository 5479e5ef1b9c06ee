// DirEntry's texts and find data, and the comparisons of packed dates and times.
#include <gtest/gtest.h>

#include "dirs/DirSearch.h"
#include "platform/crt.h"

namespace {

// Builds the find data a kernel search would give, returned by value. The name is copied without a
// length check, so it must fit achName with its terminator; a record without a terminator has to
// be made by hand, as a test further down does.
FILEFINDBUF Record(const char *name, uint16_t attributes, uint32_t size, uint32_t allocated,
                   FDATE date, FTIME time)
{
    // Value-initialised, so the fields not set below are zero and not leftovers from the stack.
    FILEFINDBUF record = FILEFINDBUF();
    strcpy(record.achName, name);
    record.cchName = static_cast<uint8_t>(strlen(name));
    record.attrFile = attributes;
    record.cbFile = size;
    record.cbFileAlloc = allocated;
    record.fdateLastWrite = date;
    record.ftimeLastWrite = time;
    return record;
}

TEST(DirEntry, WithoutFindDataEverythingIsEmptyOrZero)
{
    // Nothing has been filled in or attached, so the accessors that read find data have no record
    // to read and must answer zero themselves.
    DirEntry entry;
    EXPECT_STREQ("", entry.Name().Text());
    EXPECT_STREQ("", entry.FullPath().Text());
    EXPECT_EQ(0, entry.Date().word);
    EXPECT_EQ(0, entry.Time().word);
    EXPECT_EQ(0u, entry.Attributes());
    EXPECT_EQ(0u, entry.Size());
    EXPECT_EQ(0u, entry.AllocatedSize());
    EXPECT_EQ(0u, entry.WriteDate());
    EXPECT_EQ(0u, entry.WriteTime());

    // A directory alone, as a walk gives its own directory: still no find data.
    entry.SetDirectory(STRING("C:\\DOS\\"));
    // The directory ends in its separator and the name is empty, so the full path is the directory
    // unchanged.
    EXPECT_STREQ("C:\\DOS\\", entry.FullPath().Text());
    EXPECT_EQ(0u, entry.Attributes());
    EXPECT_EQ(0u, entry.Size());
}

TEST(DirEntry, FullPathJoinsDirectoryAndName)
{
    // A backslash is put between the two parts unless the directory is empty or ends in a
    // backslash, a slash or a colon. "C:" must stay "C:FILE", since "C:\FILE" would be the root's
    // file and not the current directory's. An empty name still gets the separator: "C:\DOS" gives
    // "C:\DOS\".
    struct Case {
        const char *directory;
        const char *name;
        const char *fullPath;
    } cases[] = {
        {"C:\\DOS\\", "FIND.EXE", "C:\\DOS\\FIND.EXE"},
        {"C:\\DOS", "SUB", "C:\\DOS\\SUB"},
        {"C:", "FILE", "C:FILE"},
        {"A/B/", "FILE", "A/B/FILE"},
        {"", "FIND.EXE", "FIND.EXE"},
        {"C:\\DOS", "", "C:\\DOS\\"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fullPath);
        DirEntry byName;
        byName.SetDirectory(STRING(c.directory));
        byName.SetName(STRING(c.name));
        EXPECT_STREQ(c.fullPath, byName.FullPath().Text());
        EXPECT_STREQ(c.name, byName.Name().Text());

        // The other order rebuilds the same path.
        DirEntry byDirectory;
        byDirectory.SetName(STRING(c.name));
        byDirectory.SetDirectory(STRING(c.directory));
        EXPECT_STREQ(c.fullPath, byDirectory.FullPath().Text());
    }
}

TEST(DirEntry, FillTakesNameDateTimeAndPointsAtTheRecord)
{
    FDATE date = FDATE::Make(1993, 1, 1);
    FTIME time = FTIME::Make(13, 45, 30);
    // The two sizes differ, so accessors that mixed them up would show. Both are above 65535: cut
    // to 16 bits, 70000 would read as 4464.
    FILEFINDBUF record = Record("FIND.EXE", 0x21, 70000, 71680, date, time);

    DirEntry entry;
    entry.SetDirectory(STRING("C:\\DOS\\"));
    // The entry goes on reading this record after the call, so the record must live as long as its
    // size, attributes or write date are asked for.
    entry.Fill(&record);
    EXPECT_STREQ("FIND.EXE", entry.Name().Text());
    EXPECT_STREQ("C:\\DOS\\FIND.EXE", entry.FullPath().Text());
    EXPECT_EQ(date.word, entry.Date().word);
    EXPECT_EQ(time.word, entry.Time().word);
    EXPECT_EQ(0x21u, entry.Attributes());
    EXPECT_EQ(70000u, entry.Size());
    EXPECT_EQ(71680u, entry.AllocatedSize());
    EXPECT_EQ(date.word, entry.WriteDate());
    EXPECT_EQ(time.word, entry.WriteTime());

    // The accessors read the record as it is now; name, date and time are copies.
    record.cbFile = 5;
    record.attrFile = 0x10;
    record.fdateLastWrite = FDATE::Make(2001, 2, 3);
    strcpy(record.achName, "OTHER");
    EXPECT_EQ(5u, entry.Size());
    EXPECT_EQ(0x10u, entry.Attributes());
    EXPECT_EQ(FDATE::Make(2001, 2, 3).word, entry.WriteDate());
    EXPECT_EQ(date.word, entry.Date().word);
    EXPECT_STREQ("FIND.EXE", entry.Name().Text());

    // A shorter name replaces a longer one whole.
    FILEFINDBUF shorter = Record("A", 0, 1, 0, FDATE(), FTIME());
    entry.Fill(&shorter);
    EXPECT_STREQ("A", entry.Name().Text());
    EXPECT_STREQ("C:\\DOS\\A", entry.FullPath().Text());
    EXPECT_EQ(0, entry.Date().word);
}

TEST(DirEntry, AttachKeepsTheTexts)
{
    FILEFINDBUF first = Record("FIRST.TXT", 0, 10, 0, FDATE::Make(1990, 5, 6), FTIME::Make(1, 2, 4));
    FILEFINDBUF second = Record("SECOND.TXT", 0x20, 20, 0, FDATE::Make(1991, 7, 8), FTIME::Make(3, 4, 6));
    DirEntry entry;
    entry.SetDirectory(STRING("C:\\"));
    entry.Fill(&first);
    // Unlike Fill, Attach leaves name and full path alone: the entry now has the first record's
    // texts with the second's date, time and size.
    entry.Attach(&second);
    EXPECT_STREQ("FIRST.TXT", entry.Name().Text());
    EXPECT_STREQ("C:\\FIRST.TXT", entry.FullPath().Text());
    EXPECT_EQ(FDATE::Make(1991, 7, 8).word, entry.Date().word);
    EXPECT_EQ(FTIME::Make(3, 4, 6).word, entry.Time().word);
    EXPECT_EQ(20u, entry.Size());
}

TEST(DirEntry, NullRecordLeavesNoFindData)
{
    FILEFINDBUF record = Record("FILE.TXT", 0x20, 10, 0, FDATE::Make(1990, 5, 6), FTIME::Make(1, 2, 4));
    DirEntry entry;
    entry.SetDirectory(STRING("C:\\D\\"));
    entry.Fill(&record);
    // A null record drops the name, the date and the link to the old record but keeps the
    // directory, so the path shrinks from "C:\D\FILE.TXT" to "C:\D\".
    entry.Fill(nullptr);
    EXPECT_STREQ("", entry.Name().Text());
    EXPECT_STREQ("C:\\D\\", entry.FullPath().Text());
    EXPECT_EQ(0u, entry.Size());
    EXPECT_EQ(0u, entry.Attributes());
    EXPECT_EQ(0, entry.Date().word);
}

TEST(DirEntry, OneEntryTakesRecordAfterRecord)
{
    // A name longer than those before it, a directory changed between
    // records, and a name set with a zero byte in it, which the full path
    // shows as a blank.
    FILEFINDBUF shortName = Record("A", 0, 0, 0, FDATE(), FTIME());
    // Twenty characters, where an 8.3 name has at most twelve, so the path has to grow beyond what
    // the name before it needed.
    FILEFINDBUF longName = Record("LONGER-THAN-DOS.NAME", 0, 0, 0, FDATE(), FTIME());
    DirEntry entry;
    entry.SetDirectory(STRING("C:\\DOS\\"));
    entry.Fill(&shortName);
    EXPECT_STREQ("C:\\DOS\\A", entry.FullPath().Text());
    entry.Fill(&longName);
    EXPECT_STREQ("C:\\DOS\\LONGER-THAN-DOS.NAME", entry.FullPath().Text());
    // The name is already in place, so setting the directory must rebuild the path, here with a
    // separator added.
    entry.SetDirectory(STRING("D:\\OTHER"));
    EXPECT_STREQ("D:\\OTHER\\LONGER-THAN-DOS.NAME", entry.FullPath().Text());
    entry.Fill(&shortName);
    EXPECT_STREQ("D:\\OTHER\\A", entry.FullPath().Text());

    STRING zero("XY");
    // Only the character changes; the text's length stays 2, and the zero counts as part of the
    // name.
    zero.Text()[1] = 0;
    entry.SetName(zero);
    EXPECT_STREQ("D:\\OTHER\\X ", entry.FullPath().Text());
    // Nine characters of "D:\OTHER\" and two of the name. A path that stopped at the zero byte
    // would have ten.
    EXPECT_EQ(11, entry.FullPath().Length());
}

TEST(DirEntry, NameWithoutTerminatorIsReadNoFurtherThanItsRecord)
{
    FILEFINDBUF record = FILEFINDBUF();
    // No zero byte is left in the name, and cchName stays 0. The length of 255 therefore comes
    // from the characters, with a limit where no terminator is met, and not from cchName.
    memset(record.achName, 'N', sizeof record.achName);
    DirEntry entry;
    entry.Fill(&record);
    EXPECT_EQ(255, entry.Name().Length());
    EXPECT_EQ('N', entry.Name()[254]);
}

TEST(PackedDateTime, DefaultIsAllZero)
{
    FDATE date;
    FTIME time;
    EXPECT_EQ(0, date.word);
    EXPECT_EQ(0, time.word);
    EXPECT_EQ(1, date == FDATE(0));
    EXPECT_EQ(1, time == FTIME(0));
}

TEST(PackedDateTime, DatesCompareByYearThenMonthThenDay)
{
    // In the first row the later date has the smaller month and day, so the year must decide
    // first. In the DOS packing the year counts from 1980 in the top seven bits: 2107 is 127 and
    // sets the highest bit, so a signed 16-bit comparison would put it before 1980.
    struct Case {
        FDATE a, b;
        INTEGER equal, later, earlier;  // a == b, a > b, b > a
    } cases[] = {
        {FDATE::Make(1993, 1, 1), FDATE::Make(1992, 12, 31), 0, 1, 0},
        {FDATE::Make(1993, 2, 1), FDATE::Make(1993, 1, 31), 0, 1, 0},
        {FDATE::Make(1993, 2, 2), FDATE::Make(1993, 2, 1), 0, 1, 0},
        {FDATE::Make(2107, 12, 31), FDATE::Make(1980, 1, 1), 0, 1, 0},
        {FDATE::Make(1999, 9, 9), FDATE::Make(1999, 9, 9), 1, 0, 0},
        {FDATE(), FDATE(), 1, 0, 0},
    };
    // Each pair is compared both ways round, so a comparison that ignored one operand or gave 1
    // for equal values would fail.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.a.word);
        EXPECT_EQ(c.equal, c.a == c.b);
        EXPECT_EQ(c.equal, c.b == c.a);
        EXPECT_EQ(c.later, c.a > c.b);
        EXPECT_EQ(c.earlier, c.b > c.a);
    }
}

TEST(PackedDateTime, TimesCompareByHourThenMinuteThenTwoSeconds)
{
    // 23:59:58 also sets the highest bit of its word, the hour being in the top five, and must
    // still come after midnight.
    struct Case {
        FTIME a, b;
        INTEGER equal, later, earlier;
    } cases[] = {
        {FTIME::Make(13, 0, 0), FTIME::Make(12, 59, 58), 0, 1, 0},
        {FTIME::Make(12, 31, 0), FTIME::Make(12, 30, 58), 0, 1, 0},
        {FTIME::Make(12, 30, 2), FTIME::Make(12, 30, 0), 0, 1, 0},
        {FTIME::Make(23, 59, 58), FTIME(), 0, 1, 0},
        // Seconds are kept in two-second steps: 31 and 30 pack alike.
        {FTIME::Make(10, 20, 31), FTIME::Make(10, 20, 30), 1, 0, 0},
        {FTIME::Make(8, 15, 44), FTIME::Make(8, 15, 44), 1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.a.word);
        EXPECT_EQ(c.equal, c.a == c.b);
        EXPECT_EQ(c.equal, c.b == c.a);
        EXPECT_EQ(c.later, c.a > c.b);
        EXPECT_EQ(c.earlier, c.b > c.a);
    }
}

} // namespace
