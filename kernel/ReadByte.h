// DosRead of one byte, for the callers that read a character at a time: the
// same call with the same result, count and byte, which first asks the
// platform inline for a byte it already holds (platform/OneByteRead.h), so
// that such a byte costs no call.
#ifndef DOSKIT_KERNEL_READBYTE_H
#define DOSKIT_KERNEL_READBYTE_H

#include <stdint.h>

#include "kernel/DosCalls.h"
#include "platform/OneByteRead.h"

namespace doskit {
namespace kernel {

// As DosRead(hf, &byte, 1, &done); `byte` means nothing when `done` is 0.
inline uint16_t ReadByte(HFILE hf, char &byte, uint16_t &done)
{
    if constexpr (!dos::kOneByteReadsHeld)
        return DosRead(hf, &byte, 1, &done);
    if (dos::ReadOneHeld(static_cast<uint16_t>(hf), byte)) {
        done = 1;
        return 0;
    }
    // Through locals of its own, so that the caller's byte and count need
    // not live in memory for the call.
    char read = 0;
    uint16_t count;
    const uint16_t error = DosRead(hf, &read, 1, &count);
    byte = read;
    done = count;
    return error;
}

} // namespace kernel
} // namespace doskit

#endif
