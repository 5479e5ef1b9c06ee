// The country settings: the hosted DOS runs in the country DOSKIT_COUNTRY
// names by DOS's country code, United States (1) when it is unset or empty.
#include "platform/hosted/services/HostServices.h"

#include "platform/hosted/services/ServiceResult.h"

#include <stdlib.h>
#include <string.h>

namespace doskit {
namespace hosted {

namespace {

struct Country {
    uint16_t code;
    uint16_t dateFormat;
    const char *currency;
    char thousands, decimal, dateSeparator, timeSeparator, list;
    bool clock24;
};

// The countries the hosted DOS knows; the currency symbols are code page 437.
const Country kCountries[] = {
    {1, 0, "$", ',', '.', '-', ':', ',', false},      // United States
    {44, 1, "\x9C", ',', '.', '/', ':', ',', true},   // United Kingdom
    {49, 1, "DM", '.', ',', '.', ':', ';', true},     // Germany
    {81, 2, "\x9D", ',', '.', '-', ':', ',', true},   // Japan
};

// DOSKIT_COUNTRY's country, null when it names none of the table. Leading
// zeros are allowed, as in "049".
const Country *ChosenCountry()
{
    const char *text = getenv("DOSKIT_COUNTRY");
    if (text == nullptr || *text == 0)
        return &kCountries[0];
    unsigned long code = 0;
    for (const char *at = text; *at != 0; ++at) {
        if (*at < '0' || *at > '9' || code > 999)
            return nullptr;
        code = code * 10 + static_cast<unsigned>(*at - '0');
    }
    for (const Country &country : kCountries)
        if (country.code == code)
            return &country;
    return nullptr;
}

void PutSeparator(char (&field)[2], char c)
{
    field[0] = c;
    field[1] = 0;
}

} // namespace

Registers GetCountryInfo(dos::CountryRecord *record)
{
    const Country *country = ChosenCountry();
    if (country == nullptr)
        return Failure(kFileNotFound);  // what 38h gives for a country it does not know
    memset(record, 0, sizeof *record);
    record->dateFormat = country->dateFormat;
    strncpy(record->currency, country->currency, sizeof record->currency - 1);
    PutSeparator(record->thousands, country->thousands);
    PutSeparator(record->decimal, country->decimal);
    PutSeparator(record->dateSeparator, country->dateSeparator);
    PutSeparator(record->timeSeparator, country->timeSeparator);
    PutSeparator(record->listSeparator, country->list);
    record->currencyDigits = 2;
    record->timeFormat = country->clock24 ? dos::kTwentyFourHours : 0;
    return Success(0, country->code);
}

} // namespace hosted
} // namespace doskit
