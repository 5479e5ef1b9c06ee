#include "platform/hosted/state/ProcessSharing.h"

#include "platform/hosted/posix/Containment.h"
#include "platform/hosted/posix/ThisProcess.h"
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
    bool ownsFd = false; // false while fd is the descriptor of the handle that claimed the file first
    pid_t owner = 0;
    uint32_t forks = 0;  // the forks made before fd's description was
    int counts[kMarkers] = {};
};

typedef std::pair<dev_t, ino_t> FileKey;

std::map<FileKey, Holder> &Holders()
{
    static std::map<FileKey, Holder> holders;
    return holders;
}

// The bytes of markers `first` to `last`, as a lock of `type`.
struct flock MarkerRange(int first, int last, short type)
{
    struct flock range;
    memset(&range, 0, sizeof range);
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = kMarkerBase + first;
    range.l_len = last - first + 1;
    return range;
}

// Calls `each(first, last)` for every run of consecutive markers in `markers`.
template <class Each> bool EachRun(uint8_t markers, Each each)
{
    for (int first = 0; first < kMarkers; ++first) {
        if ((markers & (1 << first)) == 0)
            continue;
        int last = first;
        while (last + 1 < kMarkers && (markers & (1 << (last + 1))) != 0)
            ++last;
        if (each(first, last))
            return true;
        first = last;
    }
    return false;
}

// Sets (F_RDLCK) or takes back (F_UNLCK) the markers, one call per run.
void SetMarkers(int fd, uint8_t markers, short type)
{
    EachRun(markers, [&](int first, int last) {
        struct flock range = MarkerRange(first, last, type);
        fcntl(fd, F_OFD_SETLK, &range);
        return false;
    });
}

bool AnyHeld(int fd, int first, int last)
{
    struct flock range = MarkerRange(first, last, F_WRLCK);
    return fcntl(fd, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

// Whether an open description other than fd's holds any of the markers: one
// query from the first to the last of them, which finds nothing while no
// other process has the file open, and when it finds something that may lie
// between them, one query per run of neighbouring markers.
bool HeldByOthers(int fd, uint8_t markers)
{
    if (markers == 0)
        return false;
    int first = __builtin_ctz(markers);
    int last = 31 - __builtin_clz(markers);
    if (!AnyHeld(fd, first, last))
        return false;
    if (((markers >> first) & ((markers >> first) + 1)) == 0)
        return true; // one run: the query was exact
    return EachRun(markers, [&](int from, int to) { return AnyHeld(fd, from, to); });
}

const uint8_t kAllMarkers = (1 << kMarkers) - 1;

// The process's description for the file: the one it holds, else the
// handle's `fd` when that reads (a shared lock needs it), else one made from
// fd. One left over from the parent of a fork is the parent's: it is set
// aside, not used (and closed only when it is no handle's). => null when
// none can be had (a file the host lets this user write but not read, or no
// /proc): such a file is then shared with other processes without their
// markers being looked at.
Holder *HolderFor(int fd, bool readable, const FileKey &key)
{
    std::map<FileKey, Holder> &holders = Holders();
    pid_t self = ThisProcess();
    auto found = holders.find(key);
    if (found != holders.end()) {
        if (found->second.owner == self)
            return &found->second;
        if (found->second.ownsFd)
            close(found->second.fd);
        holders.erase(found);
    }
    int own = -1;
    if (readable) {
        own = fd;
    } else {
        char path[40];
        snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
        own = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        struct stat status;
        if (own >= 0 && (fstat(own, &status) != 0 || status.st_dev != key.first || status.st_ino != key.second)) {
            close(own);
            own = -1;
        }
        if (own < 0)
            return nullptr;
    }
    Holder &holder = holders[key];
    holder.fd = own;
    holder.ownsFd = own != fd;
    holder.owner = self;
    holder.forks = ForksMade();
    return &holder;
}

} // namespace

bool ShareClaim::Release(bool closing)
{
    if (markers == 0)
        return false;
    uint8_t released = markers;
    markers = 0;
    if (owner != ThisProcess())
        return false;
    std::map<FileKey, Holder> &holders = Holders();
    auto found = holders.find(FileKey(device, inode));
    if (found == holders.end() || found->second.owner != owner)
        return false;
    Holder &holder = found->second;
    uint8_t cleared = 0;
    bool any = false;
    for (int index = 0; index < kMarkers; ++index) {
        if ((released & (1 << index)) != 0 && --holder.counts[index] == 0)
            cleared |= static_cast<uint8_t>(1 << index);
        any = any || holder.counts[index] != 0;
    }
    if (!any) {
        // The close of the description's last descriptor drops them all;
        // a child made by fork since it was opened may hold another.
        bool closedNow = holder.ownsFd || (closing && holder.fd == fd);
        if (!closedNow || ForksMade() != holder.forks)
            SetMarkers(holder.fd, kAllMarkers, F_UNLCK);
        if (holder.ownsFd)
            close(holder.fd);
        holders.erase(found);
        return false;
    }
    SetMarkers(holder.fd, cleared, F_UNLCK);
    if (holder.ownsFd || holder.fd != fd)
        return false;
    holder.ownsFd = true;
    return true;
}

DosError ClaimAgainstOtherProcesses(int fd, const struct stat &status, bool readable, uint8_t access,
                                    uint8_t sharing, ShareClaim &claim)
{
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
    Holder *holder = HolderFor(fd, readable, key);
    if (holder == nullptr)
        return kOk;
    uint8_t newly = 0;
    for (int index = 0; index < kMarkers; ++index)
        if ((mine & (1 << index)) != 0 && holder->counts[index]++ == 0)
            newly |= static_cast<uint8_t>(1 << index);
    SetMarkers(holder->fd, newly, F_RDLCK);
    claim.device = key.first;
    claim.inode = key.second;
    claim.fd = fd;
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
