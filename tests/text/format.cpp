// Counts, dates and times formatted per country, the room each call is
// given, and the country DOS reports.
#include <gtest/gtest.h>

#include "text/Formatting.h"
#include "platform/crt.h"
#include "support/Target.h"

namespace {

using doskit::CountryInfo;
using doskit::DateOrder;

// A default CountryInfo already holds the United States settings, so the cases below also pin the
// defaults in the header.
CountryInfo UnitedStates() { return CountryInfo(); }

// Sets just the fields that differ from the defaults. The time separator stays ':', which is why
// the German times below read "15:05".
CountryInfo Germany()
{
    CountryInfo c;
    c.country = 49;
    c.dateOrder = DateOrder::DayMonthYear;
    c.dateSeparator = '.';
    c.thousandsSeparator = '.';
    c.decimalSeparator = ',';
    c.clock24 = true;
    return c;
}

// The date separator stays at the default '-', giving "2026-01-05".
CountryInfo Japan()
{
    CountryInfo c;
    c.country = 81;
    c.dateOrder = DateOrder::YearMonthDay;
    c.clock24 = true;
    return c;
}

// With a separator of 0, FormatCount skips the grouping step and puts digits alone.
CountryInfo Ungrouped()
{
    CountryInfo c;
    c.thousandsSeparator = 0;
    return c;
}

// The values sit on the edges: 999 and 1000 around the first separator, 0xFFFFFFFF and 0x100000000
// around 32 bits, and two 20-digit numbers that with 6 separators fill all 26 characters.
TEST(FormatCount, GroupsThousandsWithTheCountrysSeparator)
{
    const struct {
        uint64_t value;
        CountryInfo country;
        const char *text;
    } cases[] = {
        {0, UnitedStates(), "0"},
        {999, UnitedStates(), "999"},
        {1000, UnitedStates(), "1,000"},
        {70000, UnitedStates(), "70,000"},
        {1234567, UnitedStates(), "1,234,567"},
        {100000000, UnitedStates(), "100,000,000"},
        {0xFFFFFFFFu, UnitedStates(), "4,294,967,295"},
        {0x100000000ull, UnitedStates(), "4,294,967,296"},
        {10000000000000000000ull, UnitedStates(), "10,000,000,000,000,000,000"},
        {0xFFFFFFFFFFFFFFFFull, UnitedStates(), "18,446,744,073,709,551,615"},
        {1234567, Germany(), "1.234.567"},
        {0xFFFFFFFFFFFFFFFFull, Ungrouped(), "18446744073709551615"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        char out[40];
        // With no zero in the buffer beforehand, a missing terminator makes the string comparison
        // fail instead of passing by luck.
        memset(out, 'x', sizeof out);
        EXPECT_EQ(strlen(c.text), doskit::FormatCount(c.value, out, sizeof out, c.country));
        EXPECT_STREQ(c.text, out);
    }
}

// Dates and times are packed DOS values, which can hold fields outside the calendar or the clock.
// Those cases are here to show that such values still give a text of the usual form.
TEST(FormatDateTime, FollowTheCountrysOrderSeparatorAndClock)
{
    const struct {
        FDATE date;
        CountryInfo country;
        const char *text;
    } dates[] = {
        {FDATE::Make(2026, 12, 31), UnitedStates(), "12-31-2026"},
        {FDATE::Make(1980, 1, 5), UnitedStates(), "01-05-1980"},
        {FDATE::Make(2107, 7, 9), UnitedStates(), "07-09-2107"},
        {FDATE::Make(2026, 12, 31), Germany(), "31.12.2026"},
        {FDATE::Make(2026, 1, 5), Japan(), "2026-01-05"},
        {FDATE(), UnitedStates(), "00-00-1980"},      // as stored, not a calendar date
        {FDATE::Make(1999, 15, 31), Germany(), "31.15.1999"},
    };
    for (const auto &c : dates) {
        SCOPED_TRACE(c.text);
        char out[16];
        // The length is the same for each case: 8 digits and 2 separators, as month and day are
        // padded to two digits and the year to four.
        EXPECT_EQ(10u, doskit::FormatDate(c.date, out, sizeof out, c.country));
        EXPECT_STREQ(c.text, out);
    }
    // 0, 12 and 23 hours cover the turns of the 12-hour clock. Hour 25 becomes 25 % 24 = 1, so
    // "1:10a", while the 24-hour form leaves 31:63 untouched. The 58 seconds of the first case
    // must not show up in the text.
    const struct {
        FTIME time;
        CountryInfo country;
        const char *text;
    } times[] = {
        {FTIME::Make(15, 5, 58), UnitedStates(), "3:05p"},
        {FTIME::Make(0, 0, 0), UnitedStates(), "12:00a"},
        {FTIME::Make(0, 59, 0), UnitedStates(), "12:59a"},
        {FTIME::Make(9, 5, 0), UnitedStates(), "9:05a"},
        {FTIME::Make(11, 59, 0), UnitedStates(), "11:59a"},
        {FTIME::Make(12, 30, 0), UnitedStates(), "12:30p"},
        {FTIME::Make(23, 59, 0), UnitedStates(), "11:59p"},
        {FTIME::Make(25, 10, 0), UnitedStates(), "1:10a"},
        {FTIME::Make(15, 5, 0), Germany(), "15:05"},
        {FTIME::Make(0, 0, 0), Germany(), "0:00"},
        {FTIME::Make(9, 7, 0), Japan(), "9:07"},
        {FTIME::Make(31, 63, 0), Germany(), "31:63"},
    };
    for (const auto &c : times) {
        SCOPED_TRACE(c.text);
        char out[16];
        EXPECT_EQ(strlen(c.text), doskit::FormatTime(c.time, out, sizeof out, c.country));
        EXPECT_STREQ(c.text, out);
    }
    // The countries above all keep ':', so this case is the one that shows the separator is taken
    // from the CountryInfo.
    CountryInfo dotted = Germany();
    dotted.timeSeparator = '.';
    char out[16];
    doskit::FormatTime(FTIME::Make(8, 30, 0), out, sizeof out, dotted);
    EXPECT_STREQ("8.30", out);
}

TEST(Formatting, ATextThatDoesNotFitIsEmpty)
{
    // "1,234,567" is 9 characters: 10 bytes hold it with its terminator.
    const struct {
        // Room 10 is an exact fit, room 9 lacks just the terminator's byte, and room 1 can hold
        // nothing but the terminator.
        size_t room;
        size_t length;
        const char *text;
    } cases[] = {{10, 9, "1,234,567"}, {9, 0, ""}, {1, 0, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.room);
        char out[12];
        memset(out, 'x', sizeof out);
        EXPECT_EQ(c.length, doskit::FormatCount(1234567, out, c.room, UnitedStates()));
        EXPECT_STREQ(c.text, out);
        // The largest room is 10 and out has 12 bytes, so this index stays inside the array.
        EXPECT_EQ('x', out[c.room]);  // nothing past the room
    }
    // "3:05p" has 5 characters and needs 6 bytes, so this is one byte short.
    char time[5];
    EXPECT_EQ(0u, doskit::FormatTime(FTIME::Make(15, 5, 0), time, sizeof time, UnitedStates()));
    EXPECT_STREQ("", time);
    // One byte short again: "12-31-2026" needs 11.
    char date[10];
    memset(date, 'x', sizeof date);
    EXPECT_EQ(0u, doskit::FormatDate(FDATE::Make(2026, 12, 31), date, sizeof date, UnitedStates()));
    EXPECT_EQ(0, date[0]);
    // No room at all: nothing is written.
    char none = 'x';
    // With a room of 0 even the terminator may not be written, so the single byte must keep its
    // 'x'. The two calls after this one leave out the country and so reach the same check by way
    // of QueryCountry.
    EXPECT_EQ(0u, doskit::FormatCount(5, &none, 0, UnitedStates()));
    EXPECT_EQ(0u, doskit::FormatDate(FDATE(), &none, 0));
    EXPECT_EQ(0u, doskit::FormatTime(FTIME(), &none, 0));
    EXPECT_EQ('x', none);
}

// Both DOSes start in the United States: the tests' DOSBox has no COUNTRY
// setting, and the hosted DOS's tests run without DOSKIT_COUNTRY.
TEST(QueryCountry, TheCountryDosStartsIn)
{
    // Starts from values the checks below would reject, so a call that left info alone could not
    // pass.
    CountryInfo info;
    info.country = 0;
    info.dateSeparator = 0;
    // The result matters here: on an error info would get the defaults, which look much like the
    // expected settings.
    EXPECT_EQ(0, doskit::QueryCountry(info));
    EXPECT_EQ(1, info.country);
    EXPECT_EQ(DateOrder::MonthDayYear, info.dateOrder);
    // The date separator depends on the DOS the tests run on, so both this check and the date text
    // below use the expected one.
    const char separator = doskit_test::Departs(doskit_test::Departure::DatesWithSlash) ? '/' : '-';
    EXPECT_EQ(separator, info.dateSeparator);
    EXPECT_EQ(':', info.timeSeparator);
    EXPECT_EQ(',', info.thousandsSeparator);
    EXPECT_EQ('.', info.decimalSeparator);
    EXPECT_FALSE(info.clock24);
    EXPECT_STREQ("$", info.currency);

    // These calls take no CountryInfo and ask DOS themselves, so their texts must agree with the
    // settings just checked.
    char out[32];
    EXPECT_EQ(13u, doskit::FormatCount(4294967295u, out, sizeof out));
    EXPECT_STREQ("4,294,967,295", out);
    EXPECT_EQ(10u, doskit::FormatDate(FDATE::Make(2026, 12, 31), out, sizeof out));
    // Spelled out by character because the separator is known only at run time.
    const char date[] = {'1', '2', separator, '3', '1', separator, '2', '0', '2', '6', 0};
    EXPECT_STREQ(date, out);
    EXPECT_EQ(5u, doskit::FormatTime(FTIME::Make(15, 5, 0), out, sizeof out));
    EXPECT_STREQ("3:05p", out);
}

} // namespace
