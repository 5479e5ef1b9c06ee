// DOS's packed date and time from a host time, in local time, clamped to what
// the packed form can hold: 1980-01-01 00:00:00 .. 2107-12-31 23:59:58.
#ifndef DOSKIT_PLATFORM_HOSTED_VIEW_DOSDATES_H
#define DOSKIT_PLATFORM_HOSTED_VIEW_DOSDATES_H

#include <stdint.h>
#include <time.h>

namespace doskit {
namespace hosted {

struct PackedDateTime {
    uint16_t date;  // bits 0-4 day, 5-8 month, 9-15 year - 1980
    uint16_t time;  // bits 0-4 seconds / 2, 5-10 minutes, 11-15 hours
};

PackedDateTime PackLocalTime(time_t when);

} // namespace hosted
} // namespace doskit

#endif
