// DOS attributes of host files: read-only from the owner's write bit (for
// folders, which DOS lets one write into anyway, it is kept with the others),
// directory from the file type, hidden, system and archive in the extended
// attribute user.DOSATTRIB as the text "0x%x". Without that attribute a file
// is archive and a folder has nothing set. An attribute the host cannot keep
// is refused with 5, never reported as set.
#ifndef DOSKIT_PLATFORM_HOSTED_VIEW_DOSATTRIBUTES_H
#define DOSKIT_PLATFORM_HOSTED_VIEW_DOSATTRIBUTES_H

#include "platform/hosted/posix/HostErrors.h"
#include "platform/hosted/state/DriveTable.h"
#include "platform/hosted/view/FolderView.h"

#include <stdint.h>
#include <sys/stat.h>

namespace doskit {
namespace hosted {

// The attribute byte of an entry of `folder` whose status is `status`. With
// a memo, the kept bits are read only when the entry changed since they were
// last read into it; with or without, only when no hosted DOS process of the
// user has read them at the entry's present change time (SharedKeptBits.h).
uint8_t AttributesOfEntry(const Drive &drive, const HostFolder &folder, const std::string &hostName,
                          const EntryStatus &entry, KeptBitsMemo *memo = nullptr);

// Whether DOS sees a file (not a folder) of `status` as read-only: its
// owner may not write it, or it is on a CD-ROM. No attribute is read for it.
bool FileReadOnly(const Drive &drive, const struct stat &status);

// 4301h on an entry: CX bits 0x01, 0x02, 0x04 and 0x20 (0x10 too on a folder).
DosError SetAttributesOfEntry(const Drive &drive, const HostFolder &folder, const std::string &hostName,
                              const EntryStatus &entry, uint16_t attributes);

// A file just created with the attribute word of 6C00h; archive is added.
DosError KeepCreatedAttributes(int fd, uint16_t attributes);

// Sets archive on a file that is written to, when its kept attributes lack it.
void MarkArchive(int fd);

// Tests: pretend the file system keeps no extended attributes.
void SetExtendedAttributesUsableNow(bool usable);

} // namespace hosted
} // namespace doskit

#endif
