// Numbers, dates and times for people, as DOS's own commands print them in
// the country DOS is set to: "1,234,567", "12-31-2026", "3:05p" in the
// United States, "1.234.567", "31.12.2026", "15:05" in Germany.
#ifndef DOSKIT_TEXT_FORMATTING_H
#define DOSKIT_TEXT_FORMATTING_H

#include <stddef.h>
#include <stdint.h>

#include "kernel/DosTypes.h"

namespace doskit {

// The order of a date's parts (DOS's date format numbers).
enum class DateOrder : uint8_t {
    MonthDayYear = 0,  // United States: 12-31-2026
    DayMonthYear = 1,  // Europe: 31.12.2026
    YearMonthDay = 2,  // Japan: 2026-12-31
};

// What the formatting below takes from the country settings. Each separator
// is one character; a thousands separator of '\0' groups no digits.
struct CountryInfo {
    uint16_t country = 1;             // DOS's country code: 1 United States, 49 Germany ...
    DateOrder dateOrder = DateOrder::MonthDayYear;
    char dateSeparator = '-';
    char timeSeparator = ':';
    char thousandsSeparator = ',';
    char decimalSeparator = '.';
    char listSeparator = ',';
    bool clock24 = false;             // false: "3:05p", true: "15:05"
    char currency[5] = {'$', 0, 0, 0, 0};  // zero-terminated
};

// Fills info with the settings DOS reports for its current country (INT 21h
// 38h: in real mode DOS's COUNTRY setting; on the host the country
// DOSKIT_COUNTRY names, the United States when unset, see
// docs/HOSTED_DOS.md) => 0. When DOS gives an error, info gets the defaults
// above (the United States) and the result is that error.
uint16_t QueryCountry(CountryInfo &info);

// Each formatting call writes a text and its terminator into out and =>
// the text's length. When text and terminator need more than room bytes it
// writes "" (if room > 0) and => 0. The calls without a CountryInfo ask DOS
// for the country on every call.

// value in decimal, every three digits grouped by the thousands separator:
// 1234567 => "1,234,567"; 0 => "0". At most 26 characters (a uint64_t).
size_t FormatCount(uint64_t value, char *out, size_t room);
size_t FormatCount(uint64_t value, char *out, size_t room, const CountryInfo &country);

// The date with a four-digit year, two-digit month and day, in the
// country's order and with its separator: "12-31-2026", "31.12.2026",
// "2026-12-31". A field out of its calendar range (month 0 or 13) is printed
// as it is stored. Always 10 characters.
size_t FormatDate(FDATE date, char *out, size_t room);
size_t FormatDate(FDATE date, char *out, size_t room, const CountryInfo &country);

// Hours and minutes, as DIR prints them (no seconds, no padding): with a
// 12-hour clock "3:05p", "12:00a" for midnight, "12:30p" just after noon;
// with a 24-hour clock "15:05", "0:00". The country's time separator. An
// hour past 23, which a packed time can hold, counts on from midnight
// again in the 12-hour form and is printed as stored in the 24-hour form.
size_t FormatTime(FTIME time, char *out, size_t room);
size_t FormatTime(FTIME time, char *out, size_t room, const CountryInfo &country);

} // namespace doskit

#endif
