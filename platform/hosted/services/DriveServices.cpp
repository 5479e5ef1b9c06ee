// Drives and directories: the current drive, each drive's current directory,
// and the drive-kind checks of IOCTL and the CD-ROM extensions, answered from
// the drive table as DOS with its CD-ROM extensions and a network redirector
// answers them.
#include "platform/hosted/services/HostServices.h"

#include "platform/hosted/services/ServiceResult.h"
#include "platform/hosted/view/DosPaths.h"

#include <string.h>

namespace doskit {
namespace hosted {

namespace {

// BL of IOCTL: 0 is the current drive, 1 = A.
Drive *IoctlDrive(uint8_t drive)
{
    return DriveAt(drive == 0 ? CurrentDrive() : drive - 1);
}

// The CD-ROM extensions serve their drives through the redirector, so DOS
// sees them as remote drives too.
bool Redirected(const Drive &drive)
{
    return drive.kind == DriveKind::Network || drive.kind == DriveKind::Cdrom;
}

} // namespace

Registers SelectDisk(uint8_t drive)
{
    if (DriveAt(drive) != nullptr)
        SetCurrentDrive(drive);
    return Success(static_cast<uint16_t>(LastDrive()));
}

Registers CurrentDisk()
{
    return Success(static_cast<uint16_t>(CurrentDrive()));
}

Registers ChangeDirectory(const char *path)
{
    if (path == nullptr || path[0] == '\0')
        return Failure(kPathNotFound);
    DosPath folded;
    OpenFolder folder;
    DosError error = ResolveFolder(path, folded, folder);
    if (error != kOk)
        return Failure(error);
    if (JoinDosPath(folded.directories).size() > kLongestFolder)
        return Failure(kPathNotFound);
    folder.drive->current = folded.directories;
    return Success();
}

Registers GetCurrentDirectory(uint8_t drive, char *buffer)
{
    Drive *mapped = DriveAt(drive == 0 ? CurrentDrive() : drive - 1);
    if (mapped == nullptr)
        return Failure(kInvalidDrive);
    if (buffer == nullptr)
        return Failure(kInvalidFunction);
    std::string current = JoinDosPath(mapped->current).substr(0, kLongestFolder);
    memcpy(buffer, current.c_str(), current.size() + 1);
    return Success(0x0100);
}

Registers IoctlIsRemovable(uint8_t drive)
{
    Drive *mapped = IoctlDrive(drive);
    if (mapped == nullptr)
        return Failure(kInvalidDrive);
    if (Redirected(*mapped))
        return Failure(kInvalidFunction);
    return Success(mapped->kind == DriveKind::Removable ? 0 : 1);
}

Registers IoctlIsRemote(uint8_t drive)
{
    Drive *mapped = IoctlDrive(drive);
    if (mapped == nullptr)
        return Failure(kInvalidDrive);
    return Success(0, 0, 0, Redirected(*mapped) ? dos::kRemoteDriveBit : 0);
}

Registers CdromInstalled()
{
    uint16_t count = 0;
    uint16_t first = 0;
    for (int i = kDriveCount - 1; i >= 0; --i) {
        Drive *drive = DriveAt(i);
        if (drive != nullptr && drive->kind == DriveKind::Cdrom) {
            ++count;
            first = static_cast<uint16_t>(i);
        }
    }
    return Success(0, count, first);
}

Registers CdromDriveCheck(uint16_t drive)
{
    bool any = CdromInstalled().bx != 0;
    Drive *mapped = drive < kDriveCount ? DriveAt(drive) : nullptr;
    bool cdrom = mapped != nullptr && mapped->kind == DriveKind::Cdrom;
    return Success(cdrom ? 0xFFFF : 0, any ? dos::kCdromSignature : 0);
}

} // namespace hosted
} // namespace doskit
