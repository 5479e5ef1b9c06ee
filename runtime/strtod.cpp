// strtod and strtof for the real-mode runtime, reading with
// rt::ParseFloating; errno is ERANGE when the value overflowed to infinity
// or underflowed, as the host's C library has it.
#include <errno.h>
#include <stdint.h>
#include <stdlib.h>

#include "parse_float.h"

namespace {

const size_t kWholeText = ~size_t(0);

} // namespace

extern "C" {

double strtod(const char *text, char **end)
{
    const char *stop;
    bool outOfRange;
    uint64_t bits = rt::ParseFloating(text, kWholeText, false, &stop, &outOfRange);
    if (outOfRange)
        errno = ERANGE;
    if (end != nullptr)
        *end = const_cast<char *>(stop);
    double value;
    __builtin_memcpy(&value, &bits, sizeof value);
    return value;
}

float strtof(const char *text, char **end)
{
    const char *stop;
    bool outOfRange;
    uint32_t bits = static_cast<uint32_t>(rt::ParseFloating(text, kWholeText, true, &stop, &outOfRange));
    if (outOfRange)
        errno = ERANGE;
    if (end != nullptr)
        *end = const_cast<char *>(stop);
    float value;
    __builtin_memcpy(&value, &bits, sizeof value);
    return value;
}

} // extern "C"
