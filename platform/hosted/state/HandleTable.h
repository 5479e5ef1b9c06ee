// The process's DOS file handles. 0, 1 and 2 are the host's standard input,
// output and error; 3 and 4 stand for DOS's AUX and PRN devices (they read
// nothing and swallow what is written), so the first file opened gets 5 as on
// DOS. 20 handles by default, raised by set-handle-count.
#ifndef DOSKIT_PLATFORM_HOSTED_STATE_HANDLETABLE_H
#define DOSKIT_PLATFORM_HOSTED_STATE_HANDLETABLE_H

#include "platform/hosted/posix/HostErrors.h"
#include "platform/hosted/state/ProcessSharing.h"
#include "platform/hosted/state/ReadBuffer.h"

#include <memory>
#include <stdint.h>
#include <sys/types.h>
#include <vector>

namespace doskit {
namespace hosted {

const uint16_t kDefaultHandleCount = 20;

struct LockedRange {
    uint32_t offset;
    uint32_t length;
    pid_t countedBy;  // the process whose lock count holds it; 0 for a range of no bytes
};

struct OpenFile {
    enum class Kind { File, HostStream, NullDevice };
    Kind kind = Kind::File;
    int fd = -1;                // the host descriptor (for a HostStream: 0, 1 or 2, never closed)
    bool hostWritable = false;  // the descriptor was opened for writing
    uint8_t access = 0;         // kAccessRead, kAccessWrite or kAccessReadWrite
    uint8_t drive = 0;          // a file's drive, 0 = A
    uint8_t sharing = 0;        // kShareCompatibility .. kShareDenyNone, as it counts against other opens
    dev_t device = 0;           // the file, for sharing and locks between handles
    ino_t inode = 0;
    uint32_t position = 0;      // DOS's file pointer
    uint64_t openedSize = 0;    // the host file's size when it was opened (0 when made or cut then)
    bool writeThrough = false;  // open-mode bit 14
    bool archiveMarked = false;
    bool written = false;       // a write or cut went through this handle
    bool duplicated = false;    // another handle shares it (45h, 46h): no read window, whose
                                // bytes would reach the shared pointer only through one handle
    std::vector<LockedRange> locks;
    ReadBuffer readBuffer;
    ShareClaim shareClaim;      // what other processes are told of this open

    OpenFile() = default;
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;
    ~OpenFile();

    bool CanRead() const { return access == kAccessRead || access == kAccessReadWrite; }
    bool CanWrite() const { return access == kAccessWrite || access == kAccessReadWrite; }
};

// => the open file behind a handle, null for a handle that is not open.
OpenFile *FileOfHandle(uint16_t handle);
// Whether a handle is free for one more open.
bool HandleAvailable();
// Takes the lowest free handle. => 4 when none is free.
DosError AddHandle(std::unique_ptr<OpenFile> file, uint16_t &handle);
// The lowest free handle for the open file of `handle` (45h): both share
// the file pointer, the locks and the sharing mode, and the file stays open
// until the last of them is closed. => 6, or 4 when none is free.
DosError ShareHandle(uint16_t handle, uint16_t &copy);
// `target` becomes a handle for the open file of `handle` (46h); whatever
// it held must have been closed. => 6 when either handle is out of range.
DosError ShareHandleAs(uint16_t handle, uint16_t target);
// => 6 for a handle that is not open.
DosError RemoveHandle(uint16_t handle);
// Raises the number of handles; a smaller number changes nothing.
DosError RaiseHandleCount(uint16_t count);
// Every open file of the process on the same host file as (device, inode).
std::vector<OpenFile *> OpensOf(dev_t device, ino_t inode);
// Closes every handle and sets up 0-4 and the default count again.
void ResetHandles();

} // namespace hosted
} // namespace doskit

#endif
