/*
 * Turns counts, dates and times into text in one fixed style.
 */
#include "FormatShim.h"
#include <stdio.h>
namespace doskit {
size_t FormatCount(uint64_t value, char *out, size_t room)
{
    // The digits are gathered last first and copied out backwards, with a comma wherever a
    // multiple of three remains: 1234567 gives "1,234,567". room must be at least 1, for the
    // ending zero.
    char digits[32];
    int n = 0;
    do { digits[n++] = static_cast<char>('0' + value % 10); value /= 10; } while (value != 0);
    size_t at = 0;
    while (n > 0 && at + 1 < room) {
        out[at++] = digits[--n];
        if (n > 0 && n % 3 == 0 && at + 1 < room) out[at++] = ',';
    }
    out[at] = 0;
    return at;
}
size_t FormatDate(FDATE d, char *out, size_t room)
{
    return static_cast<size_t>(snprintf(out, room, "%02u-%02u-%04u", d.Month(), d.Day(), d.Year()));
}
size_t FormatTime(FTIME t, char *out, size_t room)
{
    // Hours 0 and 12 both show as 12; 13:05 gives " 1:05p".
    return static_cast<size_t>(snprintf(out, room, "%2u:%02u%c", t.Hours() % 12 == 0 ? 12 : t.Hours() % 12,
                                        t.Minutes(), t.Hours() < 12 ? 'a' : 'p'));
}
}
