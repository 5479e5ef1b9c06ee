// The hosted DOS's country: DOSKIT_COUNTRY names it by DOS's country code.
#include <gtest/gtest.h>

#include "kernel/DosCalls.h"
#include "text/Formatting.h"

#include <stdlib.h>

namespace {

// The setting lives in the process environment, so it would outlast the test that made it;
// TearDown also runs after a failed check and keeps one test's country out of the next.
class HostedCountry : public ::testing::Test {
protected:
    void TearDown() override { unsetenv("DOSKIT_COUNTRY"); }
};

TEST_F(HostedCountry, EachKnownCountryAndTheDefault)
{
    // An unset and an empty setting both give country 1. The row "044" pins decimal reading: taken
    // as octal it would be 36, not 44.
    const struct {
        const char *setting;  // null: unset
        uint16_t country;
        const char *date, *time, *count;
        char decimal;
    } cases[] = {
        {nullptr, 1, "12-31-2026", "3:05p", "1,234,567", '.'},
        {"", 1, "12-31-2026", "3:05p", "1,234,567", '.'},
        {"1", 1, "12-31-2026", "3:05p", "1,234,567", '.'},
        {"044", 44, "31/12/2026", "15:05", "1,234,567", '.'},
        {"49", 49, "31.12.2026", "15:05", "1.234.567", ','},
        {"81", 81, "2026-12-31", "15:05", "1,234,567", '.'},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setting == nullptr ? "unset" : c.setting);
        if (c.setting == nullptr)
            unsetenv("DOSKIT_COUNTRY");
        else
            setenv("DOSKIT_COUNTRY", c.setting, 1);
        doskit::CountryInfo info;
        EXPECT_EQ(0, doskit::QueryCountry(info));
        EXPECT_EQ(c.country, info.country);
        EXPECT_EQ(c.decimal, info.decimalSeparator);
        char out[32];
        doskit::FormatDate(FDATE::Make(2026, 12, 31), out, sizeof out);
        EXPECT_STREQ(c.date, out);
        doskit::FormatTime(FTIME::Make(15, 5, 0), out, sizeof out);
        EXPECT_STREQ(c.time, out);
        doskit::FormatCount(1234567, out, sizeof out);
        EXPECT_STREQ(c.count, out);
    }
}

TEST_F(HostedCountry, ACountryItDoesNotKnowIsRefused)
{
    // In turn: a number that is no known country, trailing text, a sign, a leading blank, and a
    // value too large even for 64 bits.
    for (const char *setting : {"2", "49x", "-1", " 49", "99999999999999999999"}) {
        SCOPED_TRACE(setting);
        setenv("DOSKIT_COUNTRY", setting, 1);
        doskit::dos::CountryRecord record;
        // The fill bytes and the 7 are marks: a refused call that wrote to either output would
        // wipe them out.
        memset(&record, 0xEE, sizeof record);
        uint16_t country = 7;
        EXPECT_EQ(2, doskit::DosQCountryInfo(&record, &country));
        EXPECT_EQ(7, country);
        // Plain char may be signed, and 0xEE would then compare as -18, hence the cast.
        EXPECT_EQ(0xEE, static_cast<uint8_t>(record.thousands[0]));
        // The formatting then follows the United States.
        doskit::CountryInfo info;
        // The '#' shows that QueryCountry fills the info in even though it returns the error.
        info.thousandsSeparator = '#';
        EXPECT_EQ(2, doskit::QueryCountry(info));
        EXPECT_EQ(',', info.thousandsSeparator);
        EXPECT_EQ(1, info.country);
    }
}

} // namespace
