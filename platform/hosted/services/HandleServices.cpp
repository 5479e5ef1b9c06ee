// Handles beyond reading and writing, on the host: a file's last-write date
// and time (the host file's modification time), duplicate handles, and the
// device information word by which a program tells a file from a device.
#include "platform/hosted/services/HostServices.h"

#include "platform/hosted/services/ServiceResult.h"
#include "platform/hosted/state/DriveTable.h"
#include "platform/hosted/state/HandleTable.h"

#include <errno.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace doskit {
namespace hosted {

namespace {

// The words DOS gives for its devices: CON (console input and output, the
// fast-output bit, not at the end of input, IOCTL), NUL.
const uint16_t kConsoleInfo = 0x80D3;
const uint16_t kNullInfo = 0x8084;

// The packed date and time as a host time, read as local time as DOS's
// clock is.
time_t UnpackLocalTime(uint16_t time, uint16_t date)
{
    struct tm fields = {};
    fields.tm_year = (date >> 9) + 80;
    fields.tm_mon = ((date >> 5) & 0x0F) - 1;
    fields.tm_mday = date & 0x1F;
    fields.tm_hour = time >> 11;
    fields.tm_min = (time >> 5) & 0x3F;
    fields.tm_sec = (time & 0x1F) * 2;
    fields.tm_isdst = -1;
    return mktime(&fields);
}

// What DOS tells of a file on a drive: the drive, and whether it was
// written through this open.
uint16_t FileInfo(const OpenFile &file)
{
    return static_cast<uint16_t>((file.drive & dos::kInfoDriveMask) | (file.written ? 0 : dos::kInfoNotWritten));
}

// A standard stream is the console while it is a terminal; redirected to a
// file or a pipe it is a file on the current drive, as DOS's redirection
// makes it, and to a character device other than a terminal it is NUL.
uint16_t StreamInfo(int fd)
{
    if (isatty(fd))
        return kConsoleInfo;
    struct stat status;
    if (fstat(fd, &status) == 0 && S_ISCHR(status.st_mode))
        return kNullInfo;
    return static_cast<uint16_t>((CurrentDrive() & dos::kInfoDriveMask) | dos::kInfoNotWritten);
}

} // namespace

Registers SetFileDateTime(uint16_t handle, uint16_t time, uint16_t date)
{
    OpenFile *file = FileOfHandle(handle);
    if (file == nullptr)
        return Failure(kInvalidHandle);
    if (file->kind != OpenFile::Kind::File)
        return Success();
    Drive *drive = DriveAt(file->drive);
    if (drive != nullptr && drive->readOnly)
        return Failure(WriteRefusal(*drive));
    struct timespec stamps[2];
    stamps[0].tv_sec = 0;
    stamps[0].tv_nsec = UTIME_OMIT;
    stamps[1].tv_sec = UnpackLocalTime(time, date);
    stamps[1].tv_nsec = 0;
    if (futimens(file->fd, stamps) != 0)
        return Failure(ErrorFromErrno(errno));
    return Success();
}

Registers DuplicateHandle(uint16_t handle)
{
    uint16_t copy = 0;
    DosError error = ShareHandle(handle, copy);
    return error != kOk ? Failure(error) : Success(copy);
}

Registers ForceDuplicateHandle(uint16_t handle, uint16_t target)
{
    if (FileOfHandle(handle) == nullptr)
        return Failure(kInvalidHandle);
    if (handle == target)
        return Success();
    // What the target held is closed first, as DOS closes it.
    if (FileOfHandle(target) != nullptr)
        CloseHandle(target);
    return Outcome(ShareHandleAs(handle, target));
}

Registers IoctlDeviceInfo(uint16_t handle)
{
    OpenFile *file = FileOfHandle(handle);
    if (file == nullptr)
        return Failure(kInvalidHandle);
    uint16_t info = 0;
    switch (file->kind) {
    case OpenFile::Kind::File:
        info = FileInfo(*file);
        break;
    case OpenFile::Kind::HostStream:
        info = StreamInfo(file->fd);
        break;
    case OpenFile::Kind::NullDevice:
        info = kNullInfo;
        break;
    }
    return Success(info, 0, 0, info);
}

} // namespace hosted
} // namespace doskit
