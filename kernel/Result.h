// Inside the kernel calls: a DOS service's outcome as a call's result.
#ifndef DOSKIT_KERNEL_RESULT_H
#define DOSKIT_KERNEL_RESULT_H

#include <stdint.h>

#include "platform/platform.h"

namespace doskit {
namespace kernel {

// Carry set => the DOS error in AX; clear => 0.
inline uint16_t ResultOf(const dos::Registers &registers)
{
    return registers.carry ? registers.ax : 0;
}

// DOS's attribute byte widened as a signed byte, so 0x80 and up set the high byte.
inline uint16_t SignExtended(uint8_t attribute)
{
    return static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(attribute)));
}

} // namespace kernel
} // namespace doskit

#endif
