// DOS's byte-range locks over open-file-description locks (F_OFD_SETLK), so
// two handles of one process conflict as on DOS and other processes see them.
// A locked range denies every other handle reading, writing and locking it.
#ifndef DOSKIT_PLATFORM_HOSTED_STATE_LOCKS_H
#define DOSKIT_PLATFORM_HOSTED_STATE_LOCKS_H

#include "platform/hosted/posix/HostErrors.h"
#include "platform/hosted/state/HandleTable.h"

#include <stdint.h>

namespace doskit {
namespace hosted {

// => 0, or 33 when the range overlaps one locked through any handle.
DosError LockFileRange(OpenFile &file, uint32_t offset, uint32_t length);
// => 0, or 33 unless exactly this range was locked through this handle.
DosError UnlockFileRange(OpenFile &file, uint32_t offset, uint32_t length);
// Whether this handle may read or write `count` bytes at `position`. => 0 or 33.
DosError CheckRangeFree(const OpenFile &file, uint32_t position, uint32_t count);

} // namespace hosted
} // namespace doskit

#endif
