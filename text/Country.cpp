// QueryCountry: DOS's country record as a CountryInfo.
#include "text/Formatting.h"

#include "kernel/DosCalls.h"

namespace doskit {

namespace {

// DOS gives a separator as one character and a terminator.
char SeparatorOf(const char (&field)[2]) { return field[0]; }

} // namespace

uint16_t QueryCountry(CountryInfo &info)
{
    // Done before the call, so that the early return on an error leaves complete defaults,
    // whatever info held before.
    info = CountryInfo();
    dos::CountryRecord record;
    uint16_t country = 0;
    uint16_t error = DosQCountryInfo(&record, &country);
    if (error != 0)
        return error;
    info.country = country;
    // Just 1 and 2 are tested; 0 and any unknown number become MonthDayYear, so dateOrder always
    // holds a named value.
    info.dateOrder = record.dateFormat == 1   ? DateOrder::DayMonthYear
                     : record.dateFormat == 2 ? DateOrder::YearMonthDay
                                              : DateOrder::MonthDayYear;
    info.dateSeparator = SeparatorOf(record.dateSeparator);
    info.timeSeparator = SeparatorOf(record.timeSeparator);
    info.thousandsSeparator = SeparatorOf(record.thousands);
    info.decimalSeparator = SeparatorOf(record.decimal);
    info.listSeparator = SeparatorOf(record.listSeparator);
    // Tests one bit, so other bits in timeFormat have no effect.
    info.clock24 = (record.timeFormat & dos::kTwentyFourHours) != 0;
    // Copies four characters and keeps the fifth for the zero, so a field without a terminator
    // still ends.
    for (size_t i = 0; i + 1 < sizeof info.currency; ++i)
        info.currency[i] = record.currency[i];
    info.currency[sizeof info.currency - 1] = 0;
    return 0;
}

} // namespace doskit
