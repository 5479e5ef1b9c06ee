#include "platform/hosted/view/DosDates.h"

namespace doskit {
namespace hosted {

namespace {

const time_t kHour = 3600;

// The zone as the C library last set it up (tzset, or a call that runs it).
struct Zone {
    const char *names[2];
    long west;      // seconds west of UTC
    int daylight;
    bool operator==(const Zone &other) const
    {
        return names[0] == other.names[0] && names[1] == other.names[1] && west == other.west &&
               daylight == other.daylight;
    }
};

Zone CurrentZone()
{
    return Zone{{tzname[0], tzname[1]}, timezone, daylight};
}

// Days since 1970-01-01 => the civil date (the proleptic Gregorian calendar).
void ComputeCivilFromDays(int64_t days, struct tm &parts)
{
    days += 719468;
    int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    int64_t dayOfEra = days - era * 146097;
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t shifted = (5 * dayOfYear + 2) / 153; // months from March
    parts.tm_mday = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    parts.tm_mon = static_cast<int>(shifted < 10 ? shifted + 2 : shifted - 10);
    parts.tm_year = static_cast<int>(yearOfEra + era * 400 + (parts.tm_mon <= 1 ? 1 : 0) - 1900);
}

// The same, for the day of the last call remembered: the files of a folder
// mostly share a day.
void CivilFromDays(int64_t days, struct tm &parts)
{
    static int64_t lastDays = INT64_MIN;
    static struct tm last;
    if (days != lastDays) {
        ComputeCivilFromDays(days, last);
        lastDays = days;
    }
    parts.tm_mday = last.tm_mday;
    parts.tm_mon = last.tm_mon;
    parts.tm_year = last.tm_year;
}

// The broken-down form of a local time in seconds since the epoch, as the
// zone's offset added to a UTC moment gives it.
void Broken(int64_t local, struct tm &parts)
{
    int64_t days = (local >= 0 ? local : local - 86399) / 86400;
    int64_t second = local - days * 86400;
    CivilFromDays(days, parts);
    parts.tm_hour = static_cast<int>(second / 3600);
    parts.tm_min = static_cast<int>(second / 60 % 60);
    parts.tm_sec = static_cast<int>(second % 60);
}

bool SameMoment(const struct tm &a, const struct tm &b)
{
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday && a.tm_hour == b.tm_hour &&
           a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

// An hour of UTC through which the zone keeps one offset, as checked at both
// of its ends (no zone changes its offset twice within an hour): the local
// time of a moment in it is the moment plus the offset. Files of one tree
// mostly share a few hours, so a search converts each hour once. An hour
// becomes a candidate when a time in it is converted, and is checked when a
// second one is: a run of scattered times costs no more than before.
enum class HourState { None, Candidate, Checked, Refused };

struct HourMemo {
    time_t start = 0;
    long offset = 0;
    Zone zone = {{nullptr, nullptr}, 0, 0};
    HourState state = HourState::None;
    // The last time packed in the checked hour, and its packed form: files
    // made together share their second.
    bool packedKnown = false;
    time_t packedWhen = 0;
    PackedDateTime packed;
};

HourMemo memo;

bool HourKeepsOffset(time_t start, long offset)
{
    time_t ends[2] = {start, start + kHour - 1};
    for (time_t end : ends) {
        struct tm library, added;
        if (localtime_r(&end, &library) == nullptr || library.tm_gmtoff != offset)
            return false;
        Broken(static_cast<int64_t>(end) + offset, added);
        if (!SameMoment(library, added))
            return false; // a leap second the zone counts, say
    }
    return true;
}

time_t HourStart(time_t when)
{
    return when - ((when % kHour) + kHour) % kHour;
}

bool LocalTime(time_t when, struct tm &local)
{
    time_t start = HourStart(when);
    Zone zone = CurrentZone();
    bool same = memo.start == start && memo.zone == zone;
    if (same && memo.state == HourState::Checked) {
        Broken(static_cast<int64_t>(when) + memo.offset, local);
        return true;
    }
    if (localtime_r(&when, &local) == nullptr)
        return false;
    // Read after the conversion, which sets the zone up on its first use.
    if (!(zone == CurrentZone())) {
        zone = CurrentZone();
        same = false;
    }
    if (same && memo.state == HourState::Candidate)
        memo.state = memo.offset == local.tm_gmtoff && HourKeepsOffset(start, memo.offset) ? HourState::Checked
                                                                                            : HourState::Refused;
    else if (!same) {
        memo.packedKnown = false;
        memo.start = start;
        memo.offset = local.tm_gmtoff;
        memo.zone = zone;
        memo.state = HourState::Candidate;
    }
    return true;
}

} // namespace

PackedDateTime PackLocalTime(time_t when)
{
    if (memo.packedKnown && memo.packedWhen == when && memo.zone == CurrentZone())
        return memo.packed;
    struct tm local;
    if (!LocalTime(when, local)) {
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
    // Only a time of the hour known to keep one offset is remembered.
    if (memo.state == HourState::Checked && memo.start == HourStart(when) && memo.zone == CurrentZone()) {
        memo.packedKnown = true;
        memo.packedWhen = when;
        memo.packed = packed;
    }
    return packed;
}

} // namespace hosted
} // namespace doskit
