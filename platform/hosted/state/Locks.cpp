#include "platform/hosted/state/Locks.h"

#include "platform/hosted/posix/ThisProcess.h"
#include "platform/hosted/state/FileChanges.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

namespace doskit {
namespace hosted {

namespace {

bool Overlap(uint64_t start1, uint64_t length1, uint64_t start2, uint64_t length2)
{
    return length1 != 0 && length2 != 0 && start1 < start2 + length2 && start2 < start1 + length1;
}

struct flock HostRange(short type, uint32_t offset, uint32_t length)
{
    struct flock range;
    memset(&range, 0, sizeof range);
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(offset);
    range.l_len = static_cast<off_t>(length);
    return range;
}

} // namespace

DosError LockFileRange(OpenFile &file, uint32_t offset, uint32_t length)
{
    // Our own handles first: a read-only descriptor can only take a shared
    // host lock, which would not stop another read-only handle.
    for (const OpenFile *open : OpensOf(file.device, file.inode))
        for (const LockedRange &held : open->locks)
            if (Overlap(offset, length, held.offset, held.length))
                return kLockViolation;
    if (length == 0) {
        file.locks.push_back(LockedRange{offset, 0, 0});
        return kOk;
    }
    // Counted first, so that nobody skips asking the host once the lock holds.
    CountLockTaken(file.device, file.inode);
    struct flock range = HostRange(file.hostWritable ? F_WRLCK : F_RDLCK, offset, length);
    DosError error = kOk;
    if (fcntl(file.fd, F_OFD_SETLK, &range) != 0) {
        error = errno == EAGAIN || errno == EACCES ? kLockViolation : ErrorFromErrno(errno);
    } else if (!file.hostWritable && CheckRangeFree(file, offset, length) != kOk) {
        // A shared lock does not stop another process's shared lock, so it
        // looks for one after setting its own: of two racing at worst both fail.
        struct flock undo = HostRange(F_UNLCK, offset, length);
        fcntl(file.fd, F_OFD_SETLK, &undo);
        error = kLockViolation;
    } else {
        file.locks.push_back(LockedRange{offset, length, ThisProcess()});
    }
    if (error != kOk)
        CountLockGiven(file.device, file.inode);
    return error;
}

DosError UnlockFileRange(OpenFile &file, uint32_t offset, uint32_t length)
{
    for (size_t i = 0; i < file.locks.size(); ++i) {
        if (file.locks[i].offset != offset || file.locks[i].length != length)
            continue;
        if (length != 0) {
            struct flock range = HostRange(F_UNLCK, offset, length);
            if (fcntl(file.fd, F_OFD_SETLK, &range) != 0)
                return ErrorFromErrno(errno);
        }
        if (file.locks[i].countedBy == ThisProcess())
            CountLockGiven(file.device, file.inode);
        file.locks.erase(file.locks.begin() + static_cast<long>(i));
        return kOk;
    }
    return kLockViolation;
}

DosError CheckRangeFree(const OpenFile &file, uint32_t position, uint32_t count)
{
    if (count == 0 || NoLocksHeld(file.device, file.inode))
        return kOk;
    for (const OpenFile *open : OpensOf(file.device, file.inode))
        if (open != &file)
            for (const LockedRange &held : open->locks)
                if (Overlap(position, count, held.offset, held.length))
                    return kLockViolation;
    // Locks of other processes: a write lock asked for would conflict with any of them.
    struct flock range = HostRange(F_WRLCK, position, count);
    if (fcntl(file.fd, F_OFD_GETLK, &range) != 0)
        return kOk;
    return range.l_type == F_UNLCK ? kOk : kLockViolation;
}

void ReleaseLocks(OpenFile &file)
{
    if (file.locks.empty())
        return;
    const pid_t self = ThisProcess();
    for (const LockedRange &held : file.locks) {
        if (held.countedBy != self)
            continue;
        struct flock range = HostRange(F_UNLCK, held.offset, held.length);
        fcntl(file.fd, F_OFD_SETLK, &range);
        CountLockGiven(file.device, file.inode);
    }
    file.locks.clear();
}

} // namespace hosted
} // namespace doskit
