#include "platform/hosted/view/DosAttributes.h"

#include "platform/hosted/posix/Containment.h"
#include "platform/hosted/state/SharedKeptBits.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace doskit {
namespace hosted {

namespace {

const char kXattrName[] = "user.DOSATTRIB";
const uint8_t kKeptBits = kAttrHidden | kAttrSystem | kAttrArchive;
bool xattrUsable = true;

// The magic link of an open descriptor: the path reaches exactly that file.
std::string ProcPath(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

// Room for the attribute as read. Others (a file server among them) keep
// more bytes after the "0x%x" text; only that text is looked at, but the
// whole must fit for the host to hand it over.
const size_t kKeptRoom = 256;

bool ParseKept(char *text, ssize_t size, uint8_t &bits)
{
    if (size <= 0)
        return false;
    text[size] = '\0';
    unsigned value;
    if (sscanf(text, "0x%x", &value) != 1)
        return false;
    bits = static_cast<uint8_t>(value);
    return true;
}

// => true and the kept bits when the entry carries the attribute.
bool ReadKept(const std::string &path, bool followLink, uint8_t &bits)
{
    if (!xattrUsable)
        return false;
    char text[kKeptRoom];
    ssize_t size = followLink ? getxattr(path.c_str(), kXattrName, text, sizeof text - 1)
                              : lgetxattr(path.c_str(), kXattrName, text, sizeof text - 1);
    return ParseKept(text, size, bits);
}

// getxattrat (Linux 6.13) reads an entry's attribute beside its folder's
// descriptor without a walk through /proc, which a search does per entry.
const long kGetxattratCall = 464;
bool getxattratMissing = false;

struct XattrArguments {
    uint64_t value;
    uint32_t size;
    uint32_t flags;
};

// => true and the kept bits when the entry carries the attribute; `lasting`
// tells whether the answer holds until the entry changes (not so for a
// failure such as a lack of memory).
bool ReadKeptAt(int folderFd, const std::string &name, uint8_t &bits, bool &lasting)
{
    char text[kKeptRoom];
    ssize_t size = -1;
    if (!getxattratMissing) {
        XattrArguments arguments = {reinterpret_cast<uintptr_t>(text), sizeof text - 1, 0};
        size = syscall(kGetxattratCall, folderFd, name.c_str(), AT_SYMLINK_NOFOLLOW, kXattrName, &arguments,
                       sizeof arguments);
        if (size < 0 && errno == ENOSYS)
            getxattratMissing = true;
    }
    if (getxattratMissing)
        size = lgetxattr((ProcPath(folderFd) + "/" + name).c_str(), kXattrName, text, sizeof text - 1);
    lasting = size >= 0 || errno == ENODATA || errno == ENOTSUP || errno == ERANGE;
    return ParseKept(text, size, bits);
}

bool Remembered(const KeptBitsMemo &memo, const struct stat &status)
{
    return memo.valid && memo.device == status.st_dev && memo.inode == status.st_ino &&
           memo.changed.tv_sec == status.st_ctim.tv_sec && memo.changed.tv_nsec == status.st_ctim.tv_nsec;
}

// Stores `bits` (or removes the attribute when they are the default); errno on failure.
bool WriteKept(const std::string &path, uint8_t bits, uint8_t defaults)
{
    if (bits == defaults) {
        if (!xattrUsable)
            return true;
        if (removexattr(path.c_str(), kXattrName) == 0 || errno == ENODATA || errno == ENOTSUP)
            return true;
        return false;
    }
    if (!xattrUsable) {
        errno = ENOTSUP;
        return false;
    }
    char text[16];
    int length = snprintf(text, sizeof text, "0x%x", bits);
    return setxattr(path.c_str(), kXattrName, text, static_cast<size_t>(length), 0) == 0;
}

uint8_t Defaults(bool directory)
{
    return directory ? 0 : kAttrArchive;
}

} // namespace

uint8_t AttributesOfEntry(const Drive &drive, const HostFolder &folder, const std::string &hostName,
                          const EntryStatus &entry, KeptBitsMemo *memo)
{
    const struct stat &status = entry.status;
    bool directory = S_ISDIR(status.st_mode);
    uint8_t kept = Defaults(directory);
    if (entry.isLink) {
        // A symlink's attributes are its target's, reached beneath the drive.
        UniqueFd target(OpenBeneath(folder.rootFd, JoinHostPath(folder.relative, hostName), O_PATH));
        if (target.Valid())
            ReadKept(ProcPath(target.Get()), true, kept);
    } else if (memo != nullptr && xattrUsable && Remembered(*memo, status))
        kept = memo->bits;
    else if (xattrUsable) {
        // What another process (or this one, before its state was dropped)
        // read at the same change time still holds.
        bool known = FindSharedKeptBits(status, kept);
        if (!known) {
            // The read is by name, after the status: what it gives belongs
            // to the change time seen only if that had settled before the
            // status was taken, so that no change since (a name replaced
            // included) can have kept it.
            bool lasting;
            ReadKeptAt(folder.fd, hostName, kept, lasting);
            known = lasting && SettledBefore(status.st_ctim, entry.statusAt);
            if (known)
                KeepSharedKeptBits(status, kept);
        }
        if (memo != nullptr) {
            memo->valid = known;
            memo->device = status.st_dev;
            memo->inode = status.st_ino;
            memo->changed = status.st_ctim;
            memo->bits = kept;
        }
    }
    uint8_t attributes = kept & (directory ? (kKeptBits | kAttrReadOnly) : kKeptBits);
    if (directory)
        attributes |= kAttrDirectory;
    else if (FileReadOnly(drive, status))
        attributes |= kAttrReadOnly;
    return attributes;
}

bool FileReadOnly(const Drive &drive, const struct stat &status)
{
    return (status.st_mode & S_IWUSR) == 0 || drive.kind == DriveKind::Cdrom;
}

DosError SetAttributesOfEntry(const Drive &drive, const HostFolder &folder, const std::string &hostName,
                              const EntryStatus &entry, uint16_t attributes)
{
    const struct stat &status = entry.status;
    bool directory = S_ISDIR(status.st_mode);
    uint16_t allowed = kAttrReadOnly | kKeptBits | (directory ? kAttrDirectory : 0);
    if ((attributes & ~allowed) != 0)
        return kAccessDenied;
    if (drive.readOnly)
        return WriteRefusal(drive);
    UniqueFd target(OpenBeneath(folder.rootFd, JoinHostPath(folder.relative, hostName), O_PATH));
    if (!target.Valid())
        return ErrorFromErrno(errno);
    std::string path = ProcPath(target.Get());
    uint8_t kept = static_cast<uint8_t>(attributes & (directory ? (kKeptBits | kAttrReadOnly) : kKeptBits));
    struct stat now;
    if (fstat(target.Get(), &now) != 0)
        return ErrorFromErrno(errno);
    // The mode first, and only when it changes (only the owner may change
    // it, while whoever may write the file may keep the other bits); should
    // the kept bits not stick, the mode goes back: a refused change leaves
    // nothing half done.
    mode_t before = now.st_mode & 07777;
    mode_t mode = before;
    if (!directory)
        mode = (attributes & kAttrReadOnly) != 0 ? (mode & ~static_cast<mode_t>(0222)) : (mode | S_IWUSR);
    if (mode != before && chmod(path.c_str(), mode) != 0)
        return ErrorFromErrno(errno);
    if (!WriteKept(path, kept, Defaults(directory))) {
        if (mode != before)
            chmod(path.c_str(), before);
        return kAccessDenied;
    }
    return kOk;
}

DosError KeepCreatedAttributes(int fd, uint16_t attributes)
{
    uint8_t kept = static_cast<uint8_t>((attributes & (kAttrHidden | kAttrSystem)) | kAttrArchive);
    if (!WriteKept(ProcPath(fd), kept, Defaults(false)))
        return kAccessDenied;
    if ((attributes & kAttrReadOnly) != 0) {
        struct stat status;
        if (fstat(fd, &status) != 0 || fchmod(fd, status.st_mode & 07555) != 0)
            return ErrorFromErrno(errno);
    }
    return kOk;
}

void MarkArchive(int fd)
{
    uint8_t kept;
    if (ReadKept(ProcPath(fd), true, kept) && (kept & kAttrArchive) == 0)
        WriteKept(ProcPath(fd), static_cast<uint8_t>(kept | kAttrArchive), Defaults(false));
}

void SetExtendedAttributesUsableNow(bool usable)
{
    xattrUsable = usable;
}

} // namespace hosted
} // namespace doskit
