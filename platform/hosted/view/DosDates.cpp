#include "platform/hosted/view/DosDates.h"

namespace doskit {
namespace hosted {

PackedDateTime PackLocalTime(time_t when)
{
    struct tm local;
    if (localtime_r(&when, &local) == nullptr) {
        // Only times far outside any calendar fail; they lie beyond one end.
        PackedDateTime limit;
        limit.date = when < 0 ? static_cast<uint16_t>((1 << 5) | 1)
                              : static_cast<uint16_t>((127 << 9) | (12 << 5) | 31);
        limit.time = when < 0 ? 0 : static_cast<uint16_t>((23 << 11) | (59 << 5) | 29);
        return limit;
    }
    int year = local.tm_year + 1900;
    if (year < 1980) {
        year = 1980;
        local.tm_mon = 0;
        local.tm_mday = 1;
        local.tm_hour = local.tm_min = local.tm_sec = 0;
    } else if (year > 2107) {
        year = 2107;
        local.tm_mon = 11;
        local.tm_mday = 31;
        local.tm_hour = 23;
        local.tm_min = 59;
        local.tm_sec = 58;
    }
    if (local.tm_sec > 59)
        local.tm_sec = 59; // a leap second
    PackedDateTime packed;
    packed.date = static_cast<uint16_t>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    packed.time = static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    return packed;
}

} // namespace hosted
} // namespace doskit
