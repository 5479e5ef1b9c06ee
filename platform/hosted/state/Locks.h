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
// While no hosted DOS process holds a lock on the file (FileChanges.h) it
// asks nobody.
DosError CheckRangeFree(const OpenFile &file, uint32_t position, uint32_t count);
// Gives back the locks this process took through the handle, before it is
// closed: a child made by fork may hold the same host descriptor, and its
// copy of the handle's locks is not its own.
void ReleaseLocks(OpenFile &file);

} // namespace hosted
} // namespace doskit

#endif
