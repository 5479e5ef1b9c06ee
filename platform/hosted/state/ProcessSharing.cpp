#include "platform/hosted/state/ProcessSharing.h"

#include "platform/hosted/posix/Containment.h"
#include "platform/hosted/state/HandleTable.h"
#include "platform/hosted/state/Sharing.h"

#include <fcntl.h>
#include <map>
#include <stdio.h>
#include <string.h>
#include <unistd.h>
#include <utility>

namespace doskit {
namespace hosted {

namespace {

// Marker bytes from 16 GiB on, past every DOS lock range.
const off_t kMarkerBase = off_t(1) << 34;
enum Marker : uint8_t {
    kOpen = 1 << 0,
    kReads = 1 << 1,
    kWrites = 1 << 2,
    kDeniesRead = 1 << 3,
    kDeniesWrite = 1 << 4,
    kCompatibility = 1 << 5,
};
const int kMarkers = 6;

struct Holder {
    int fd = -1;
    pid_t owner = 0;
    int counts[kMarkers] = {};
};

typedef std::pair<dev_t, ino_t> FileKey;

std::map<FileKey, Holder> &Holders()
{
    static std::map<FileKey, Holder> holders;
    return holders;
}

// The one byte of marker `index`, as a lock of `type`.
struct flock MarkerRange(int index, short type)
{
    struct flock range;
    memset(&range, 0, sizeof range);
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = kMarkerBase + index;
    range.l_len = 1;
    return range;
}

bool SetMarker(int fd, int index, short type)
{
    struct flock range = MarkerRange(index, type);
    return fcntl(fd, F_OFD_SETLK, &range) == 0;
}

// Whether an open description other than fd's holds any of the markers.
bool HeldByOthers(int fd, uint8_t markers)
{
    for (int index = 0; index < kMarkers; ++index) {
        if ((markers & (1 << index)) == 0)
            continue;
        struct flock range = MarkerRange(index, F_WRLCK);
        if (fcntl(fd, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK)
            return true;
    }
    return false;
}

// The process's own descriptor for the file, made from `fd` when there is
// none yet. One left over from the parent of a fork is the parent's: it is
// set aside, not used. => null when none can be had (a file the host lets
// this user write but not read, or no /proc): such a file is then shared
// with other processes without their markers being looked at.
Holder *HolderFor(int fd, const FileKey &key)
{
    std::map<FileKey, Holder> &holders = Holders();
    pid_t self = getpid();
    auto found = holders.find(key);
    if (found != holders.end()) {
        if (found->second.owner == self)
            return &found->second;
        close(found->second.fd);
        holders.erase(found);
    }
    char path[40];
    snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    int own = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat status;
    if (own >= 0 && (fstat(own, &status) != 0 || status.st_dev != key.first || status.st_ino != key.second)) {
        close(own);
        own = -1;
    }
    if (own < 0)
        return nullptr;
    Holder &holder = holders[key];
    holder.fd = own;
    holder.owner = self;
    return &holder;
}

} // namespace

void ShareClaim::Release()
{
    if (markers == 0)
        return;
    uint8_t released = markers;
    markers = 0;
    if (owner != getpid())
        return;
    std::map<FileKey, Holder> &holders = Holders();
    auto found = holders.find(FileKey(device, inode));
    if (found == holders.end() || found->second.owner != owner)
        return;
    Holder &holder = found->second;
    bool any = false;
    for (int index = 0; index < kMarkers; ++index) {
        if ((released & (1 << index)) != 0 && --holder.counts[index] == 0)
            SetMarker(holder.fd, index, F_UNLCK);
        any = any || holder.counts[index] != 0;
    }
    if (!any) {
        close(holder.fd);
        holders.erase(found);
    }
}

DosError ClaimAgainstOtherProcesses(int fd, uint8_t access, uint8_t sharing, ShareClaim &claim)
{
    struct stat status;
    if (fstat(fd, &status) != 0)
        return kOk;
    bool reads = access == kAccessRead || access == kAccessReadWrite;
    bool writes = access == kAccessWrite || access == kAccessReadWrite;
    uint8_t mine = kOpen | (reads ? kReads : 0) | (writes ? kWrites : 0);
    uint8_t conflicting;
    if (sharing == kShareCompatibility) {
        // Across processes a compatibility open shares with nothing.
        mine |= kCompatibility;
        conflicting = kOpen;
    } else {
        bool deniesRead = sharing == kShareDenyReadWrite || sharing == kShareDenyRead;
        bool deniesWrite = sharing == kShareDenyReadWrite || sharing == kShareDenyWrite;
        mine |= (deniesRead ? kDeniesRead : 0) | (deniesWrite ? kDeniesWrite : 0);
        conflicting = kCompatibility | (reads ? kDeniesRead : 0) | (writes ? kDeniesWrite : 0) |
                      (deniesRead ? kReads : 0) | (deniesWrite ? kWrites : 0);
    }
    claim.Release();
    FileKey key(status.st_dev, status.st_ino);
    Holder *holder = HolderFor(fd, key);
    if (holder == nullptr)
        return kOk;
    for (int index = 0; index < kMarkers; ++index)
        if ((mine & (1 << index)) != 0 && holder->counts[index]++ == 0)
            SetMarker(holder->fd, index, F_RDLCK);
    claim.device = key.first;
    claim.inode = key.second;
    claim.markers = mine;
    claim.owner = holder->owner;
    if (HeldByOthers(holder->fd, conflicting)) {
        claim.Release();
        return kSharingViolation;
    }
    return kOk;
}

DosError CheckNameChange(int rootFd, const std::string &relative, const struct stat &status)
{
    for (const OpenFile *open : OpensOf(status.st_dev, status.st_ino))
        if (open->sharing != kShareDenyNone)
            return kSharingViolation;
    // Beneath the drive's folder, as every open: the entry may have been
    // swapped for a symlink leading out since it was looked up.
    const int flags = O_NOCTTY | O_NONBLOCK;
    int fd = OpenBeneath(rootFd, relative, O_RDONLY | flags);
    if (fd < 0)
        fd = OpenBeneath(rootFd, relative, O_WRONLY | flags);
    if (fd < 0)
        return kOk;
    struct stat opened;
    DosError error = kOk;
    // A fresh description sees every process's markers, this one's too.
    if (fstat(fd, &opened) == 0 && opened.st_dev == status.st_dev && opened.st_ino == status.st_ino &&
        HeldByOthers(fd, kCompatibility | kDeniesRead | kDeniesWrite))
        error = kSharingViolation;
    close(fd);
    return error;
}

} // namespace hosted
} // namespace doskit
