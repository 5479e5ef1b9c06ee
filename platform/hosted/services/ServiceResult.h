// Building the registers a service gives back.
#ifndef DOSKIT_PLATFORM_HOSTED_SERVICES_SERVICERESULT_H
#define DOSKIT_PLATFORM_HOSTED_SERVICES_SERVICERESULT_H

#include "platform/hosted/posix/HostErrors.h"
#include "platform/platform.h"

#include <stddef.h>
#include <string.h>

namespace doskit {
namespace hosted {

// The registers as one word and one half-word, so that the compiler hands
// them back in registers instead of composing them in memory and reading
// them back wider than written (a stall on every service).
static_assert(offsetof(dos::Registers, carry) == 0 && offsetof(dos::Registers, ax) == 2 &&
                  offsetof(dos::Registers, bx) == 4 && offsetof(dos::Registers, cx) == 6 &&
                  offsetof(dos::Registers, dx) == 8 && sizeof(dos::Registers) == 10,
              "MakeRegisters writes this layout");

inline dos::Registers MakeRegisters(bool carry, uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx)
{
    uint64_t low = uint64_t(carry) | uint64_t(ax) << 16 | uint64_t(bx) << 32 | uint64_t(cx) << 48;
    dos::Registers registers;
    memcpy(&registers, &low, sizeof low);
    registers.dx = dx;
    return registers;
}

inline dos::Registers Failure(DosError error)
{
    return MakeRegisters(true, error, 0, 0, 0);
}

inline dos::Registers Success(uint16_t ax = 0, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0)
{
    return MakeRegisters(false, ax, bx, cx, dx);
}

// Success with AX = 0, or the error.
inline dos::Registers Outcome(DosError error)
{
    return error == kOk ? Success() : Failure(error);
}

} // namespace hosted
} // namespace doskit

#endif
