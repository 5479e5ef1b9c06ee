/*
 * Turns the length letters of a printf or scanf conversion into a Length, and a Length into the
 * byte size of the integer argument it stands for.
 */
#include "conversion.h"

#include <stddef.h>
#include <stdint.h>

namespace rt {

// IntegerSize answers for z and t with one size, which holds only while both types are equally
// wide.
static_assert(sizeof(size_t) == sizeof(ptrdiff_t), "%zd reads a ptrdiff_t");
static_assert(sizeof(int) == 4 && sizeof(long long) == 8 && sizeof(intmax_t) == 8, "integer widths");

Length ReadLength(const char *&f)
{
    // The letter is consumed before it is known; the default case steps back, so a conversion
    // letter or the closing zero stays unread.
    switch (*f++) {
    case 'h':
        return *f == 'h' ? (++f, kChar) : kShort;
    case 'l':
        return *f == 'l' ? (++f, kLongLong) : kLong;
    case 'q':
        return kLongLong;
    case 'L':
        return kLongDouble;
    case 'j':
        return kMax;
    case 'z':
        return kSize;
    case 't':
        return kDifference;
    default:
        --f;
        return kDefault;
    }
}

unsigned IntegerSize(Length length)
{
    switch (length) {
    case kChar:
        return 1;
    case kShort:
        return 2;
    case kLong:
        return sizeof(long);
    case kSize:
    case kDifference:
        return sizeof(size_t);
    case kLongLong:
    case kMax:
    case kLongDouble:
        return 8;
    default:
        return sizeof(int);
    }
}

} // namespace rt
