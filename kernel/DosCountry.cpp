// The kernel call on the country settings.
#include "kernel/DosCalls.h"

#include "kernel/Result.h"
#include "platform/platform.h"
#include "platform/crt.h"

namespace doskit {

uint16_t DosQCountryInfo(dos::CountryRecord *record, uint16_t *country)
{
    // DOS's answer goes to a record of its own first, so that a failed call
    // leaves the caller's as it was.
    dos::CountryRecord answer;
    memset(&answer, 0, sizeof answer);
    dos::Registers r = dos::GetCountryInfo(&answer);
    if (r.carry)
        return r.ax;
    if (record != nullptr)
        memcpy(record, &answer, sizeof answer);
    if (country != nullptr)
        *country = r.bx;
    return 0;
}

} // namespace doskit
