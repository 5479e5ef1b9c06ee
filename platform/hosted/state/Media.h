// The disk in a removable drive: the drive's folder stands for it, so while
// the folder is missing the drive has no disk ("drive not ready"), and a
// folder made again in its place is a new disk.
#ifndef DOSKIT_PLATFORM_HOSTED_STATE_MEDIA_H
#define DOSKIT_PLATFORM_HOSTED_STATE_MEDIA_H

#include "platform/hosted/posix/HostErrors.h"
#include "platform/hosted/state/DriveTable.h"

namespace doskit {
namespace hosted {

// => kOk when the drive can be read (every drive but a removable one
// always), kNotReady when its folder is missing; the drive's descriptor then
// names the folder there now.
DosError MediumReady(Drive &drive);

} // namespace hosted
} // namespace doskit

#endif
