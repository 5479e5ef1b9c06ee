// Inside the kernel calls: a DOS service's outcome as a call's result, and the
// layout of the DOS find record.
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

// The 43-byte record that DOS find first and find next write at the transfer
// address: 21 bytes of DOS's own state, then the entry.
struct FindRecord {
    uint8_t bytes[dos::kFindRecordSize];
};

const uint16_t kFindAttribute = 21;
const uint16_t kFindTime = 22;
const uint16_t kFindDate = 24;
const uint16_t kFindSize = 26;
const uint16_t kFindName = 30;
// The name field: 12 characters and the terminator.
const uint16_t kFindNameRoom = 13;

inline uint16_t WordAt(const FindRecord &record, uint16_t offset)
{
    return static_cast<uint16_t>(record.bytes[offset] | (record.bytes[offset + 1] << 8));
}

inline uint32_t DoubleWordAt(const FindRecord &record, uint16_t offset)
{
    return WordAt(record, offset) | (static_cast<uint32_t>(WordAt(record, offset + 2)) << 16);
}

// DOS's attribute byte widened as a signed byte, so 0x80 and up set the high byte.
inline uint16_t SignExtended(uint8_t attribute)
{
    return static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(attribute)));
}

// The name field's text, never more than 12 characters, whatever the record holds.
inline uint16_t NameLength(const FindRecord &record)
{
    uint16_t length = 0;
    while (length < kFindNameRoom - 1 && record.bytes[kFindName + length] != 0)
        ++length;
    return length;
}

} // namespace kernel
} // namespace doskit

#endif
