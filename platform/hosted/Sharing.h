// DOS's sharing rules between the opens of one file in this process.
#ifndef DOSKIT_PLATFORM_HOSTED_SHARING_H
#define DOSKIT_PLATFORM_HOSTED_SHARING_H

#include "platform/hosted/DosErrors.h"
#include "platform/hosted/HandleTable.h"

#include <stdint.h>
#include <vector>

namespace doskit {
namespace hosted {

const uint8_t kShareCompatibility = 0;
const uint8_t kShareDenyReadWrite = 1;
const uint8_t kShareDenyWrite = 2;
const uint8_t kShareDenyRead = 3;
const uint8_t kShareDenyNone = 4;

// The sharing mode an open counts as: a compatibility open for reading of a
// read-only file counts as deny write.
uint8_t EffectiveSharing(uint8_t access, uint8_t sharing, bool readOnlyFile);

// Whether an open with `access` and the effective `sharing` may join `opens`.
// => 0, or 32 (sharing violation).
DosError CheckSharing(const std::vector<OpenFile *> &opens, uint8_t access, uint8_t sharing);

} // namespace hosted
} // namespace doskit

#endif
