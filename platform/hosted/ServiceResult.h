// Building the registers a service gives back.
#ifndef DOSKIT_PLATFORM_HOSTED_SERVICERESULT_H
#define DOSKIT_PLATFORM_HOSTED_SERVICERESULT_H

#include "platform/hosted/DosErrors.h"
#include "platform/platform.h"

namespace doskit {
namespace hosted {

inline dos::Registers Failure(DosError error)
{
    dos::Registers registers = {};
    registers.carry = true;
    registers.ax = error;
    return registers;
}

inline dos::Registers Success(uint16_t ax = 0, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0)
{
    dos::Registers registers = {};
    registers.ax = ax;
    registers.bx = bx;
    registers.cx = cx;
    registers.dx = dx;
    return registers;
}

// Success with AX = 0, or the error.
inline dos::Registers Outcome(DosError error)
{
    return error == kOk ? Success() : Failure(error);
}

} // namespace hosted
} // namespace doskit

#endif
