// Files and folders by name: make and remove folders, delete, rename and set
// attributes.
#include "platform/hosted/services/HostServices.h"

#include "platform/hosted/services/ServiceResult.h"
#include "platform/hosted/state/ProcessSharing.h"
#include "platform/hosted/view/DosAttributes.h"
#include "platform/hosted/view/DosDevices.h"
#include "platform/hosted/view/DosPaths.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace doskit {
namespace hosted {

namespace {

// A device name is no file or folder to change.
bool NamesDevice(const ResolvedPath &resolved)
{
    return DeviceOfName(resolved.path.name) != DosDevice::None;
}

// For services whose failures about a path are all "path not found".
DosError AsPathError(DosError error)
{
    return error == kFileNotFound ? kPathNotFound : error;
}

} // namespace

Registers MakeDirectory(const char *path)
{
    ResolvedPath resolved;
    DosError error = ResolveEntry(path, resolved);
    if (error != kOk)
        return Failure(AsPathError(error));
    if (NamesDevice(resolved))
        return Failure(kAccessDenied);
    const Drive &drive = *resolved.folder.drive;
    if (resolved.exists)
        return Failure(kAccessDenied);
    if (drive.readOnly)
        return Failure(WriteRefusal(drive));
    std::vector<std::string> full = resolved.path.directories;
    full.push_back(resolved.path.name);
    // DOS makes no folder it could not enter; other services reach deeper
    // folders (made by another system).
    if (JoinDosPath(full).size() > kLongestFolder)
        return Failure(kPathNotFound);
    if (mkdirat(resolved.folder.fd.Get(), resolved.NewHostName().c_str(), 0777) != 0)
        return Failure(errno == EEXIST ? kAccessDenied : ErrorFromErrno(errno));
    return Success();
}

Registers RemoveDirectory(const char *path)
{
    // The root has no entry to remove: "path not found", before DOS asks
    // whether it is the current directory.
    ResolvedPath resolved;
    DosError error = ResolveEntry(path, resolved);
    if (error != kOk)
        return Failure(AsPathError(error));
    if (NamesDevice(resolved))
        return Failure(kPathNotFound);
    Drive &drive = *resolved.folder.drive;
    if (!resolved.exists || !S_ISDIR(resolved.entry.status.st_mode))
        return Failure(kPathNotFound);
    std::vector<std::string> full = resolved.path.directories;
    full.push_back(resolved.path.name);
    if (full == drive.current)
        return Failure(kCurrentDirectory);
    if (drive.readOnly)
        return Failure(WriteRefusal(drive));
    if (unlinkat(resolved.folder.fd.Get(), resolved.hostName.c_str(), AT_REMOVEDIR) != 0)
        return Failure(ErrorFromErrno(errno));
    return Success();
}

Registers DeleteFile(const char *path)
{
    ResolvedPath resolved;
    DosError error = ResolveEntry(path, resolved);
    if (error != kOk)
        return Failure(error);
    // DOS finds a device name before it looks in the folder, and a device is
    // no file to delete; a directory is an entry it finds and 41h does not
    // remove (3Ah does): both are refused as a read-only file is.
    if (NamesDevice(resolved))
        return Failure(kAccessDenied);
    const Drive &drive = *resolved.folder.drive;
    if (!resolved.exists)
        return Failure(kFileNotFound);
    if (S_ISDIR(resolved.entry.status.st_mode))
        return Failure(kAccessDenied);
    if (drive.readOnly)
        return Failure(WriteRefusal(drive));
    uint8_t attributes = AttributesOfEntry(drive, resolved.folder.View(), resolved.hostName, resolved.entry);
    if ((attributes & kAttrReadOnly) != 0)
        return Failure(kAccessDenied);
    error = CheckNameChange(resolved.folder.drive->rootFd, resolved.HostPath(), resolved.entry.status);
    if (error != kOk)
        return Failure(error);
    if (unlinkat(resolved.folder.fd.Get(), resolved.hostName.c_str(), 0) != 0)
        return Failure(ErrorFromErrno(errno));
    return Success();
}

Registers Rename(const char *oldPath, const char *newPath)
{
    ResolvedPath from;
    DosError error = ResolveEntry(oldPath, from);
    if (error != kOk)
        return Failure(error);
    if (!from.exists)
        return Failure(kFileNotFound);
    ResolvedPath to;
    error = ResolveEntry(newPath, to);
    if (error != kOk)
        return Failure(error);
    if (NamesDevice(from) || NamesDevice(to))
        return Failure(kAccessDenied);
    if (to.path.drive != from.path.drive)
        return Failure(kNotSameDevice);
    const Drive &drive = *from.folder.drive;
    if (to.exists)
        return Failure(kAccessDenied);
    if (drive.readOnly)
        return Failure(WriteRefusal(drive));
    // DOS renames a folder in place but does not move it to another parent.
    if (S_ISDIR(from.entry.status.st_mode) && from.path.directories != to.path.directories)
        return Failure(kAccessDenied);
    if (S_ISREG(from.entry.status.st_mode)) {
        error = CheckNameChange(from.folder.drive->rootFd, from.HostPath(), from.entry.status);
        if (error != kOk)
            return Failure(error);
    }
    if (renameat2(from.folder.fd.Get(), from.hostName.c_str(), to.folder.fd.Get(), to.NewHostName().c_str(),
                  RENAME_NOREPLACE) != 0)
        return Failure(ErrorFromErrno(errno));
    return Success();
}

Registers SetAttributes(const char *path, uint16_t attributes)
{
    ResolvedPath resolved;
    DosError error = ResolveEntry(path, resolved);
    if (error != kOk)
        return Failure(error);
    if (NamesDevice(resolved))
        return Failure(kAccessDenied);
    if (!resolved.exists)
        return Failure(kFileNotFound);
    if (S_ISREG(resolved.entry.status.st_mode)) {
        error = CheckNameChange(resolved.folder.drive->rootFd, resolved.HostPath(), resolved.entry.status);
        if (error != kOk)
            return Failure(error);
    }
    return Outcome(SetAttributesOfEntry(*resolved.folder.drive, resolved.folder.View(), resolved.hostName,
                                        resolved.entry, attributes));
}

} // namespace hosted
} // namespace doskit
