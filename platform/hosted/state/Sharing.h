// DOS's sharing rules between the opens of one file in this process.
#ifndef DOSKIT_PLATFORM_HOSTED_STATE_SHARING_H
#define DOSKIT_PLATFORM_HOSTED_STATE_SHARING_H

#include "platform/hosted/posix/HostErrors.h"
#include "platform/hosted/state/HandleTable.h"

#include <stdint.h>
#include <vector>

namespace doskit {
namespace hosted {

// An open's access and sharing are its mode's bits as DOS has them:
// kAccessRead .. kAccessReadWrite, kShareCompatibility .. kShareDenyNone.

// The sharing mode an open counts as: a compatibility open for reading of a
// read-only file counts as deny write.
uint8_t EffectiveSharing(uint8_t access, uint8_t sharing, bool readOnlyFile);

// Whether an open with `access` and the effective `sharing` may join `opens`.
// => 0, or 32 (sharing violation).
DosError CheckSharing(const std::vector<OpenFile *> &opens, uint8_t access, uint8_t sharing);

} // namespace hosted
} // namespace doskit

#endif
