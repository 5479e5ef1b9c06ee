// The country settings as DOS gives them: 3800h writes its 34-byte record at
// DS:DX and the country code in BX, and QueryCountry reads each field.
#include <gtest/gtest.h>

#include "platform/DosContract.h"
#include "platform/crt.h"
#include "support/realmode/DosIntercept.h"
#include "text/Formatting.h"

namespace {

using doskit::dos::CountryRecord;
using doskit_test::DosError;
using doskit_test::DosIntercept;
using doskit_test::DosSuccess;

// Answers 3800h with a prepared record and checks the fields extracted from it, the date text
// formatted with them, and the defaults used when DOS fails. The function here builds a German
// record; the query test sends it once as it is, then alters the date fields and sends it again
// for FormatDate, which asks DOS afresh and so needs a reply of its own.
CountryRecord Germany()
{
    CountryRecord record;
    memset(&record, 0, sizeof record);
    record.dateFormat = 1;
    strcpy(record.currency, "DM");
    strcpy(record.thousands, ".");
    strcpy(record.decimal, ",");
    strcpy(record.dateSeparator, ".");
    strcpy(record.timeSeparator, ":");
    record.timeFormat = 1;
    strcpy(record.listSeparator, ";");
    return record;
}

TEST(Country, QueryReadsDosRecord)
{
    CountryRecord record = Germany();
    DosIntercept dos;
    dos.Take(0x38);
    // The country code travels in BX, outside the record, so 49 is set separately.
    dos.Reply(DosSuccess(0).Bx(49).Writes(doskit_test::kAtDsDx, &record, sizeof record));
    doskit::CountryInfo info;
    EXPECT_EQ(0, doskit::QueryCountry(info));
    ASSERT_EQ(1, dos.Calls());
    EXPECT_EQ(0x3800, dos.Call(0).in.ax);
    EXPECT_EQ(49, info.country);
    EXPECT_EQ(doskit::DateOrder::DayMonthYear, info.dateOrder);
    EXPECT_EQ('.', info.dateSeparator);
    EXPECT_EQ(':', info.timeSeparator);
    EXPECT_EQ('.', info.thousandsSeparator);
    EXPECT_EQ(',', info.decimalSeparator);
    EXPECT_EQ(';', info.listSeparator);
    EXPECT_TRUE(info.clock24);
    EXPECT_STREQ("DM", info.currency);

    // The calls without a country ask DOS each time.
    record.dateFormat = 2;
    strcpy(record.dateSeparator, "/");
    dos.Reply(DosSuccess(0).Bx(81).Writes(doskit_test::kAtDsDx, &record, sizeof record));
    char out[16];
    // Format 2 puts the year first. The result counts characters without the terminator: 4 + 1 + 2
    // + 1 + 2 = 10.
    EXPECT_EQ(10u, doskit::FormatDate(FDATE::Make(2026, 12, 31), out, sizeof out));
    EXPECT_STREQ("2026/12/31", out);
}

TEST(Country, AnErrorGivesTheDefaults)
{
    DosIntercept dos;
    dos.Take(0x38);
    dos.Reply(DosError(2));
    doskit::CountryInfo info;
    // Differs from the default, so the comma expected below must be written by the failed query.
    info.thousandsSeparator = '#';
    EXPECT_EQ(2, doskit::QueryCountry(info));
    EXPECT_EQ(1, info.country);
    EXPECT_EQ(',', info.thousandsSeparator);
    EXPECT_FALSE(info.clock24);
}

} // namespace
