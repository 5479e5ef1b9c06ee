// strtod and strtof for the real-mode runtime, reading with
// rt::ParseFloating; errno is ERANGE when the value overflowed to infinity
// or underflowed, as the host's C library has it.
#include <errno.h>
#include <stdint.h>
#include <stdlib.h>

#include "parse_float.h"

namespace {

const size_t kWholeText = ~size_t(0);

// The bits of the double, or of the float in the low 32, that text starts
// with; sets *end and errno as strtod does.
uint64_t Read(const char *text, char **end, bool single)
{
    const char *stop;
    bool outOfRange;
    uint64_t bits = rt::ParseFloating(text, kWholeText, single, &stop, &outOfRange);
    if (outOfRange)
        errno = ERANGE;
    if (end != nullptr)
        *end = const_cast<char *>(stop);
    return bits;
}

} // namespace

extern "C" {

double strtod(const char *text, char **end)
{
    uint64_t bits = Read(text, end, false);
    double value;
    __builtin_memcpy(&value, &bits, sizeof value);
    return value;
}

float strtof(const char *text, char **end)
{
    uint32_t bits = static_cast<uint32_t>(Read(text, end, true));
    float value;
    __builtin_memcpy(&value, &bits, sizeof value);
    return value;
}

} // extern "C"
