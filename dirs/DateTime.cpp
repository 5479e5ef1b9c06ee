// Comparisons of packed dates and times, field by field from the most
// significant one; the fields are unsigned.
#include "dirs/DirSearch.h"

namespace {

// 1 when (a1, a2, a3) comes strictly after (b1, b2, b3), else 0.
INTEGER Later(uint16_t a1, uint16_t a2, uint16_t a3, uint16_t b1, uint16_t b2, uint16_t b3)
{
    if (a1 != b1)
        return a1 > b1 ? 1 : 0;
    if (a2 != b2)
        return a2 > b2 ? 1 : 0;
    return a3 > b3 ? 1 : 0;
}

} // namespace

INTEGER operator==(FDATE a, FDATE b)
{
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day() ? 1 : 0;
}

INTEGER operator>(FDATE a, FDATE b)
{
    return Later(a.Year(), a.Month(), a.Day(), b.Year(), b.Month(), b.Day());
}

INTEGER operator==(FTIME a, FTIME b)
{
    return a.Hours() == b.Hours() && a.Minutes() == b.Minutes() &&
                   a.TwoSeconds() == b.TwoSeconds()
               ? 1
               : 0;
}

INTEGER operator>(FTIME a, FTIME b)
{
    return Later(a.Hours(), a.Minutes(), a.TwoSeconds(), b.Hours(), b.Minutes(), b.TwoSeconds());
}
