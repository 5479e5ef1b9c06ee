// FormatCount, FormatDate and FormatTime.
#include "text/Formatting.h"

namespace doskit {

namespace {

// A text built from the end backwards, then copied to the caller's room.
class Backwards {
public:
    // start is the index of the first character so far and moves down towards 0. Once the buffer
    // is full, further characters are dropped.
    void Put(char c)
    {
        if (start > 0)
            text[--start] = c;
    }
    // n in decimal with at least `digits` digits.
    void PutNumber(uint16_t n, int digits)
    {
        // Runs until both the number and the minimum width are used up: 5 with 2 digits puts '5',
        // then '0', giving "05". A longer number is not cut, as n keeps the loop going after
        // digits reaches 0.
        for (; n != 0 || digits > 0; n = static_cast<uint16_t>(n / 10), --digits)
            Put(static_cast<char>('0' + n % 10));
    }
    size_t CopyTo(char *out, size_t room) const
    {
        size_t length = sizeof text - start;
        if (room == 0)
            return 0;
        // All or nothing: a text that is too long leaves "" and not its first part.
        if (length + 1 > room) {
            out[0] = 0;
            return 0;
        }
        for (size_t i = 0; i < length; ++i)
            out[i] = text[start + i];
        out[length] = 0;
        return length;
    }

private:
    // 20 digits of a uint64_t and 6 separators.
    char text[26];
    // Equal to the size while the text is empty, which makes the length 0.
    size_t start = sizeof text;
};

// Divides the 64-bit value by 10 in 16-bit steps, so that no 64-bit division
// routine is needed => the remainder.
unsigned DivideByTen(uint64_t &value)
{
    uint64_t quotient = 0;
    uint32_t remainder = 0;
    for (int shift = 48; shift >= 0; shift -= 16) {
        // The remainder is at most 9, so part is at most 9 * 65536 + 65535 = 655359. That fits 32
        // bits, and part / 10 is at most 65535, which fits its 16-bit place in the quotient.
        uint32_t part = (remainder << 16) | static_cast<uint32_t>((value >> shift) & 0xFFFF);
        quotient |= static_cast<uint64_t>(part / 10) << shift;
        remainder = part % 10;
    }
    value = quotient;
    return remainder;
}

} // namespace

size_t FormatCount(uint64_t value, char *out, size_t room, const CountryInfo &country)
{
    Backwards text;
    int digits = 0;
    // The test comes last so that 0 still gives one digit.
    do {
        // Put only when another digit follows: 1000 gets its comma after three zeros, just before
        // the '1', while 999 ends without one.
        if (digits > 0 && digits % 3 == 0 && country.thousandsSeparator != 0)
            text.Put(country.thousandsSeparator);
        text.Put(static_cast<char>('0' + DivideByTen(value)));
        ++digits;
    } while (value != 0);
    return text.CopyTo(out, room);
}

size_t FormatDate(FDATE date, char *out, size_t room, const CountryInfo &country)
{
    struct Part {
        uint16_t number;
        int digits;
    };
    const Part day = {date.Day(), 2}, month = {date.Month(), 2}, year = {date.Year(), 4};
    // Month, day, year stays in force for any order not matched below.
    const Part *parts[3] = {&month, &day, &year};
    if (country.dateOrder == DateOrder::DayMonthYear) {
        parts[0] = &day;
        parts[1] = &month;
    } else if (country.dateOrder == DateOrder::YearMonthDay) {
        parts[0] = &year;
        parts[1] = &month;
        parts[2] = &day;
    }
    Backwards text;
    // Goes from the last part to the first because Backwards fills from the end. No separator
    // follows part 0, which begins the text.
    for (int i = 2; i >= 0; --i) {
        text.PutNumber(parts[i]->number, parts[i]->digits);
        if (i > 0)
            text.Put(country.dateSeparator);
    }
    return text.CopyTo(out, room);
}

size_t FormatTime(FTIME time, char *out, size_t room, const CountryInfo &country)
{
    Backwards text;
    uint16_t hours = time.Hours();
    if (!country.clock24) {
        uint16_t ofDay = static_cast<uint16_t>(hours % 24);
        // The suffix ends the text, so it is put first.
        text.Put(ofDay < 12 ? 'a' : 'p');
        // Hours 0 and 12 both leave 0 and print as 12; 15 gives 3.
        hours = static_cast<uint16_t>(ofDay % 12 == 0 ? 12 : ofDay % 12);
    }
    text.PutNumber(time.Minutes(), 2);
    text.Put(country.timeSeparator);
    // A minimum of one digit keeps the 0 in "0:00".
    text.PutNumber(hours, 1);
    return text.CopyTo(out, room);
}

size_t FormatCount(uint64_t value, char *out, size_t room)
{
    CountryInfo country;
    // The result can be ignored: after an error country holds the defaults, and the text takes the
    // United States form.
    QueryCountry(country);
    return FormatCount(value, out, room, country);
}

size_t FormatDate(FDATE date, char *out, size_t room)
{
    CountryInfo country;
    QueryCountry(country);
    return FormatDate(date, out, room, country);
}

size_t FormatTime(FTIME time, char *out, size_t room)
{
    CountryInfo country;
    QueryCountry(country);
    return FormatTime(time, out, room, country);
}

} // namespace doskit
