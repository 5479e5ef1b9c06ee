// TEMPORARY: stands in for the kit's formatting calls until they land.
#ifndef DOSKIT_EXAMPLES_FORMATSHIM_H
#define DOSKIT_EXAMPLES_FORMATSHIM_H
#include <doskit.h>
#include <stddef.h>
#include <stdint.h>
namespace doskit {
size_t FormatCount(uint64_t value, char *out, size_t room);
size_t FormatDate(FDATE date, char *out, size_t room);
size_t FormatTime(FTIME time, char *out, size_t room);
}
#endif
