// Inside the kernel calls: a DOS service's outcome as a call's result, and a
// search at a find record of the caller's.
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

// Points the transfer address at the record, then runs the search; a
// transfer address that cannot be set gives its error and no search, since
// DOS would write the entry wherever the address last pointed.
template <typename Search>
uint16_t SearchAt(dos::FindRecord &record, Search search)
{
    dos::Registers set = dos::SetTransferAddress(&record);
    if (set.carry)
        return set.ax;
    return ResultOf(search());
}

// The record of the calls that search on their own (DosQFileMode and
// DosQFSInfo). It outlives them, so the transfer address they leave behind
// points at nothing that is gone.
dos::FindRecord &OwnSearchRecord();

// DOS's attribute byte widened as a signed byte, so 0x80 and up set the high byte.
inline uint16_t SignExtended(uint8_t attribute)
{
    return static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(attribute)));
}

} // namespace kernel
} // namespace doskit

#endif
