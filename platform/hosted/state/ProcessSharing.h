// DOS's sharing rules between processes, kept in the host file itself: each
// process that has a file open holds shared open-file-description locks on
// marker bytes far above any DOS lock range (which ends below 8 GiB), one
// marker per fact that other opens are judged by (open at all, open for
// reading, for writing, denying reading, denying writing, in compatibility
// mode). The markers are keyed by the file, not its name, and the host
// drops them when the process ends, however it ends.
//
// A process holds all its markers on a file through one open description,
// so that a lock query through it sees the other processes' markers and
// never its own: the description of the handle that opened the file first
// (when it was opened for reading, which a shared lock needs), or else one
// opened anew from the handle's. The handle's description outlives the
// handle while other handles of the process hold the file open. An open
// sets its markers first and then looks for the others' conflicting ones:
// of two opens racing to conflict neither can miss the other (at worst both
// fail). Between the handles of one process, Sharing.h decides.
#ifndef DOSKIT_PLATFORM_HOSTED_STATE_PROCESSSHARING_H
#define DOSKIT_PLATFORM_HOSTED_STATE_PROCESSSHARING_H

#include "platform/hosted/posix/HostErrors.h"

#include <stdint.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace doskit {
namespace hosted {

// The markers one open has set; destroying the claim takes them back.
class ShareClaim {
public:
    ShareClaim() = default;
    ~ShareClaim() { Release(); }
    ShareClaim(const ShareClaim &) = delete;
    ShareClaim &operator=(const ShareClaim &) = delete;

    // Takes the markers back. `closing`: the handle's descriptor is closed
    // next, unless this gives true: the process's markers on the file then
    // stay set through that descriptor for its other handles, whose it is.
    bool Release(bool closing = false);

    dev_t device = 0;
    ino_t inode = 0;
    int fd = -1;          // the handle's descriptor
    uint8_t markers = 0;  // none: nothing claimed
    pid_t owner = 0;      // a child made by fork must not take back its parent's markers
};

// Claims the file open on `fd` (`status` its fstat; `readable` whether fd
// was opened for reading) for an open with `access` (0 read, 1 write, 2
// both) and the effective `sharing` (kShareCompatibility .. kShareDenyNone),
// against the opens of other processes. => 0 with `claim` holding the
// markers, or 32 when another process's open and this one exclude each other:
// either denies an access the other has, or either is in compatibility mode.
DosError ClaimAgainstOtherProcesses(int fd, const struct stat &status, bool readable, uint8_t access,
                                    uint8_t sharing, ShareClaim &claim);

// Whether the file at `relative` beneath the drive's folder `rootFd` (found
// with `status`) may be deleted, renamed or given other attributes. => 0, or
// 32 while a handle of this or another process holds it open in
// compatibility mode or in a mode that denies reading or writing.
DosError CheckNameChange(int rootFd, const std::string &relative, const struct stat &status);

} // namespace hosted
} // namespace doskit

#endif
