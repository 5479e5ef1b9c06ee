#include "platform/hosted/state/Media.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace doskit {
namespace hosted {

DosError MediumReady(Drive &drive)
{
    if (drive.kind != DriveKind::Removable)
        return kOk;
    int fd = open(drive.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return kNotReady;
    struct stat now, held;
    if (drive.rootFd >= 0 && fstat(drive.rootFd, &held) == 0 && fstat(fd, &now) == 0 &&
        now.st_dev == held.st_dev && now.st_ino == held.st_ino) {
        close(fd);
        return kOk;
    }
    // Another disk: the drive's descriptor keeps its number, so that what
    // holds it reaches the new folder, whose identity is yet to be known.
    drive.rootIdentity = FolderIdentity();
    if (drive.rootFd < 0) {
        drive.rootFd = fd;
        return kOk;
    }
    int moved = dup3(fd, drive.rootFd, O_CLOEXEC);
    close(fd);
    return moved < 0 ? kNotReady : kOk;
}

} // namespace hosted
} // namespace doskit
