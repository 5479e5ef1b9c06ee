// Files by handle: extended open, read, write, move pointer, close, commit,
// date and time, locks and the handle count.
#include "platform/hosted/services/HostServices.h"

#include "platform/hosted/posix/Interrupted.h"
#include "platform/hosted/services/Faults.h"
#include "platform/hosted/services/ServiceResult.h"
#include "platform/hosted/state/FileChanges.h"
#include "platform/hosted/state/HandleTable.h"
#include "platform/hosted/state/Locks.h"
#include "platform/hosted/state/ProcessSharing.h"
#include "platform/hosted/state/ReadBuffer.h"
#include "platform/hosted/state/ReadWindow.h"
#include "platform/hosted/state/Sharing.h"
#include "platform/hosted/view/DosAttributes.h"
#include "platform/hosted/view/DosDates.h"
#include "platform/hosted/view/DosDevices.h"
#include "platform/hosted/view/DosPaths.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace doskit {
namespace hosted {

namespace {

// DOS 4 to 6 keep files below 2 GiB; a write that reaches the limit is short.
const uint64_t kLargestFile = 0x7FFFFFFF;

// Opens an existing file for the access asked through `open(flags)`; a read
// handle is opened for writing where the host allows it, so that its locks
// are exclusive ones.
template <class Open> int OpenForAccess(Open open, uint8_t access, bool &hostWritable)
{
    const int common = O_NONBLOCK | O_NOCTTY;
    int fd = open(O_RDWR | common);
    hostWritable = fd >= 0;
    if (fd < 0 && access != kAccessReadWrite)
        fd = open((access == kAccessRead ? O_RDONLY : O_WRONLY) | common);
    if (fd >= 0)
        fcntl(fd, F_SETFL, 0);
    return fd;
}

struct OpenRequest {
    uint8_t access;
    uint8_t sharing;
    bool writeThrough;
    uint8_t drive;  // 0 = A
};

// Records what the open file is and what it was opened for, and gives it a handle.
DosError AddOpenFile(std::unique_ptr<OpenFile> file, const OpenRequest &request, uint8_t sharing,
                     const struct stat &status, uint16_t &handle)
{
    file->access = request.access;
    file->sharing = sharing;
    file->device = status.st_dev;
    file->inode = status.st_ino;
    file->writeThrough = request.writeThrough;
    file->drive = request.drive;
    return AddHandle(std::move(file), handle);
}

// Whether an open of the existing file `status` describes may go ahead: a
// read-only file is not opened for writing, and the handles of this process
// must allow the access. => 0 with the sharing the open takes.
DosError AdmitOpen(const Drive &drive, const struct stat &status, const OpenRequest &request, bool writes,
                   uint8_t &sharing)
{
    bool readOnlyFile = FileReadOnly(drive, status);
    if (writes && readOnlyFile)
        return kAccessDenied;
    sharing = EffectiveSharing(request.access, request.sharing, readOnlyFile);
    return CheckSharing(OpensOf(status.st_dev, status.st_ino), request.access, sharing);
}

// The rest of an open of an existing file whose host file is open on
// file->fd, `status` its fstat: the claim against other processes, the cut
// of a replace, the handle.
Registers FinishOpen(std::unique_ptr<OpenFile> file, const struct stat &status, const OpenRequest &request,
                     uint8_t sharing, bool replace)
{
    bool readable = file->hostWritable || request.access == kAccessRead;
    DosError error = ClaimAgainstOtherProcesses(file->fd, status, readable, request.access, sharing, file->shareClaim);
    if (error != kOk)
        return Failure(error);
    if (replace) {
        FileChange change(status.st_dev, status.st_ino);
        if (ftruncate(file->fd, 0) != 0)
            return Failure(ErrorFromErrno(errno));
        MarkArchive(file->fd);
    }
    if (!replace)
        file->openedSize = static_cast<uint64_t>(status.st_size);
    uint16_t handle;
    error = AddOpenFile(std::move(file), request, sharing, status, handle);
    if (error != kOk)
        return Failure(error);
    return Success(handle, 0, replace ? dos::kActionReplaced : dos::kActionOpened);
}

Registers OpenExistingFile(ResolvedPath &resolved, const OpenRequest &request, bool replace)
{
    const Drive &drive = *resolved.folder.drive;
    // A directory found by the name is no file to open, or to create over.
    if (S_ISDIR(resolved.entry.status.st_mode))
        return Failure(kAccessDenied);
    bool writes = request.access != 0 || replace;
    if (writes && drive.readOnly)
        return Failure(WriteRefusal(drive));
    uint8_t sharing;
    DosError error = AdmitOpen(drive, resolved.entry.status, request, writes, sharing);
    if (error != kOk)
        return Failure(error);

    std::unique_ptr<OpenFile> file(new OpenFile);
    file->fd = OpenForAccess(
        [&](int flags) { return OpenBeneath(drive.rootFd, resolved.HostPath(), flags); }, request.access,
        file->hostWritable);
    struct stat status;
    if (file->fd < 0)
        return Failure(ErrorFromErrno(errno));
    if (fstat(file->fd, &status) != 0 || !S_ISREG(status.st_mode))
        return Failure(kAccessDenied);
    return FinishOpen(std::move(file), status, request, sharing, replace);
}

// The open of a file the folder's listing gives as a regular file (not a
// symlink), beside the folder opened for the path, without following a
// symlink: what a lookup of the entry would have found, the open's own fstat
// gives. => false when that open fails or finds no regular file (the entry
// changed since the listing was read): OpenExistingFile, after a lookup of
// the entry, then answers as for any entry.
bool OpenListedFile(const ResolvedPath &resolved, const OpenRequest &request, bool replace, Registers &result)
{
    const Drive &drive = *resolved.folder.drive;
    bool writes = request.access != 0 || replace;
    if (resolved.listedType != DT_REG || (writes && drive.readOnly))
        return false;
    std::unique_ptr<OpenFile> file(new OpenFile);
    const int folderFd = resolved.folder.fd.Get();
    const char *name = resolved.hostName.c_str();
    file->fd = OpenForAccess([&](int flags) { return openat(folderFd, name, flags | O_NOFOLLOW | O_CLOEXEC); },
                             request.access, file->hostWritable);
    struct stat status;
    if (file->fd < 0 || fstat(file->fd, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    uint8_t sharing;
    DosError error = AdmitOpen(drive, status, request, writes, sharing);
    result = error != kOk ? Failure(error) : FinishOpen(std::move(file), status, request, sharing, replace);
    return true;
}

Registers OpenDevice(DosDevice device, uint8_t access)
{
    std::unique_ptr<OpenFile> file(new OpenFile);
    file->access = access;
    file->sharing = kShareDenyNone;
    if (device == DosDevice::Console) {
        file->kind = OpenFile::Kind::HostStream;
        file->fd = access == kAccessRead ? 0 : 1;
    } else
        file->kind = OpenFile::Kind::NullDevice;
    uint16_t handle;
    DosError error = AddHandle(std::move(file), handle);
    return error != kOk ? Failure(error) : Success(handle, 0, dos::kActionOpened);
}

// Removes a file just created unless the create goes through, whatever way
// it fails (running out of memory included).
class CreatedFile {
public:
    CreatedFile(int folderFd, const std::string &name) : folderFd_(folderFd), name_(name) {}
    ~CreatedFile()
    {
        if (!kept_)
            unlinkat(folderFd_, name_.c_str(), 0);
    }
    CreatedFile(const CreatedFile &) = delete;
    CreatedFile &operator=(const CreatedFile &) = delete;
    void Keep() { kept_ = true; }

private:
    int folderFd_;
    const std::string &name_;
    bool kept_ = false;
};

Registers CreateFile(ResolvedPath &resolved, const OpenRequest &request, uint16_t attributes)
{
    const Drive &drive = *resolved.folder.drive;
    if (drive.readOnly)
        return Failure(WriteRefusal(drive));
    if ((attributes & ~(kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrArchive)) != 0)
        return Failure(kAccessDenied);
    std::string hostName = resolved.NewHostName();
    std::unique_ptr<OpenFile> file(new OpenFile);
    file->fd = OpenBeneath(drive.rootFd, JoinHostPath(resolved.folder.relative, hostName),
                           O_RDWR | O_CREAT | O_EXCL | O_NOCTTY, 0666);
    if (file->fd < 0)
        return Failure(errno == EEXIST ? kAccessDenied : ErrorFromErrno(errno));
    CreatedFile created(resolved.folder.fd.Get(), hostName);
    struct stat status;
    DosError error = fstat(file->fd, &status) == 0 ? KeepCreatedAttributes(file->fd, attributes)
                                                   : ErrorFromErrno(errno);
    // Another process may have opened the new file already.
    if (error == kOk)
        error = ClaimAgainstOtherProcesses(file->fd, status, true, request.access, request.sharing, file->shareClaim);
    if (error != kOk)
        return Failure(error);
    file->hostWritable = true;
    file->archiveMarked = true;
    uint16_t handle;
    error = AddOpenFile(std::move(file), request, request.sharing, status, handle);
    if (error != kOk)
        return Failure(error);
    created.Keep();
    return Success(handle, 0, dos::kActionCreated);
}

bool FullWrite(int fd, const void *buffer, size_t count, uint64_t offset, size_t &done)
{
    done = 0;
    while (done < count) {
        ssize_t n = RetryInterrupted([&] {
            return pwrite(fd, static_cast<const char *>(buffer) + done, count - done,
                          static_cast<off_t>(offset + done));
        });
        if (n <= 0)
            return n == 0 || done > 0;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

Registers ExtendedOpen(const char *path, uint16_t mode, uint16_t attributes, uint16_t action)
{
    OpenRequest request;
    request.access = static_cast<uint8_t>(mode & kAccessMask);
    request.sharing = static_cast<uint8_t>(mode & kShareMask);
    request.writeThrough = (mode & kWriteThrough) != 0;
    // DOS checks the open mode before the name: an access above 2, a
    // sharing mode above 4 (deny none) or the reserved bit 3 is an invalid
    // access code, with the file-sharing support loaded or not.
    if (request.access > kAccessReadWrite || request.sharing > kShareDenyNone || (mode & 8) != 0)
        return Failure(kInvalidAccess);
    int ifExists = action & 0x0F;
    int ifMissing = (action >> 4) & 0x0F;
    // DOS checks the action before it looks for the file: one it does not
    // know, or one that fails whether the file exists or not (0), is an
    // invalid function, never "file exists" or "file not found".
    if (ifExists > 2 || ifMissing > 1 || (action & 0xFF00) != 0 || (ifExists == 0 && ifMissing == 0))
        return Failure(kInvalidFunction);
    ResolvedPath resolved;
    DosError error = ResolveListed(path, resolved);
    if (error != kOk)
        return Failure(error);
    request.drive = static_cast<uint8_t>(resolved.path.drive);
    if (!HandleAvailable())
        return Failure(kTooManyOpenFiles);
    DosDevice device = DeviceOfName(resolved.path.name);
    if (device != DosDevice::None)
        return OpenDevice(device, request.access);
    Registers opened;
    if (resolved.listed && ifExists != 0 && OpenListedFile(resolved, request, ifExists == 2, opened))
        return opened;
    resolved.exists = resolved.listed && StatEntry(resolved.folder.View(), resolved.hostName, resolved.entry);
    if (resolved.exists) {
        if (ifExists == 0)
            return Failure(kFileExists);
        return OpenExistingFile(resolved, request, ifExists == 2);
    }
    if (ifMissing == 0)
        return Failure(kFileNotFound);
    return CreateFile(resolved, request, attributes);
}

Registers CloseHandle(uint16_t handle)
{
    // DOS brings the directory entry up to date at close: a file written
    // through the handle is archive again, even if its attributes were
    // changed after its first write.
    // Out of memory there, the close still goes through.
    OpenFile *file = FileOfHandle(handle);
    if (file != nullptr && file->written) {
        try {
            MarkArchive(file->fd);
        } catch (const std::bad_alloc &) {
        }
    }
    return Outcome(RemoveHandle(handle));
}

Registers ReadHandle(uint16_t handle, void *buffer, uint16_t count)
{
    DisarmWindow(handle);
    OpenFile *file = FileOfHandle(handle);
    if (file == nullptr)
        return Failure(kInvalidHandle);
    if (!file->CanRead())
        return Failure(kAccessDenied);
    if (count == 0)
        return Success(0);
    if (buffer == nullptr)
        return Failure(kAccessDenied);
    if (file->kind == OpenFile::Kind::NullDevice)
        return Success(0);
    if (file->kind == OpenFile::Kind::HostStream) {
        // CON opened for reading and writing writes to standard output and,
        // as DOS's console does, reads the keyboard: standard input.
        int from = file->CanWrite() ? 0 : file->fd;
        ssize_t n = RetryInterrupted([&] { return read(from, buffer, count); });
        return n < 0 ? Failure(ErrorFromErrno(errno)) : Success(static_cast<uint16_t>(n));
    }
    uint16_t done = 0;
    DosError error = ReadAtPointer(*file, buffer, count, done);
    if (error != kOk)
        return Failure(error);
    file->position += done;
    // A window serves reads without asking about faults.
    if (!FaultsMayBeArmed())
        ArmWindow(handle, *file);
    return Success(done);
}

Registers WriteHandle(uint16_t handle, const void *buffer, uint16_t count)
{
    DisarmWindow(handle);
    OpenFile *file = FileOfHandle(handle);
    if (file == nullptr)
        return Failure(kInvalidHandle);
    if (!file->CanWrite())
        return Failure(kAccessDenied);
    if (count != 0 && buffer == nullptr)
        return Failure(kAccessDenied);
    if (file->kind == OpenFile::Kind::NullDevice)
        return Success(count);
    if (file->kind == OpenFile::Kind::HostStream) {
        // Output redirected to a file that a handle reads too.
        FileChange change(file->fd);
        size_t done = 0;
        while (done < count) {
            ssize_t n = RetryInterrupted(
                [&] { return write(file->fd, static_cast<const char *>(buffer) + done, count - done); });
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        return Success(static_cast<uint16_t>(done));
    }
    if (!file->archiveMarked) {
        MarkArchive(file->fd);
        file->archiveMarked = true;
    }
    file->written = true;
    // Every handle's read-ahead of this file, in any process, is dropped.
    FileChange change(file->device, file->inode);
    if (count == 0) {
        // DOS: a write of nothing sets the file's length to the pointer,
        // here too no further than the largest file.
        uint64_t length = file->position < kLargestFile ? file->position : kLargestFile;
        if (ftruncate(file->fd, static_cast<off_t>(length)) != 0)
            return Failure(ErrorFromErrno(errno));
        return Success(0);
    }
    DosError error = CheckRangeFree(*file, file->position, count);
    if (error != kOk)
        return Failure(error);
    uint64_t room = file->position >= kLargestFile ? 0 : kLargestFile - file->position;
    size_t wanted = count < room ? count : static_cast<size_t>(room);
    size_t done;
    if (!FullWrite(file->fd, buffer, wanted, file->position, done))
        return Failure(ErrorFromErrno(errno));
    file->position += static_cast<uint32_t>(done);
    if (file->writeThrough)
        fdatasync(file->fd);
    return Success(static_cast<uint16_t>(done));
}

Registers MoveFilePointer(uint16_t handle, uint8_t method, int32_t distance)
{
    DisarmWindow(handle);
    OpenFile *file = FileOfHandle(handle);
    if (file == nullptr)
        return Failure(kInvalidHandle);
    if (method > 2)
        return Failure(kInvalidFunction);
    if (file->kind != OpenFile::Kind::File)
        return Success(0, 0, 0, 0);
    int64_t base = 0;
    if (method == 1)
        base = file->position;
    else if (method == 2) {
        struct stat status;
        if (fstat(file->fd, &status) != 0)
            return Failure(ErrorFromErrno(errno));
        base = DosSizeOf(status);
    }
    // DOS lets the pointer go before the start: it wraps as a 32-bit number.
    file->position = static_cast<uint32_t>(static_cast<uint64_t>(base + distance) & 0xFFFFFFFFu);
    return Success(static_cast<uint16_t>(file->position & 0xFFFF), 0, 0,
                   static_cast<uint16_t>(file->position >> 16));
}

Registers GetFileDateTime(uint16_t handle)
{
    OpenFile *file = FileOfHandle(handle);
    if (file == nullptr)
        return Failure(kInvalidHandle);
    time_t when = time(nullptr);
    if (file->kind == OpenFile::Kind::File) {
        struct stat status;
        if (fstat(file->fd, &status) != 0)
            return Failure(ErrorFromErrno(errno));
        when = status.st_mtime;
    }
    PackedDateTime packed = PackLocalTime(when);
    return Success(0, 0, packed.time, packed.date);
}

Registers LockRange(uint16_t handle, bool unlock, uint32_t offset, uint32_t length)
{
    OpenFile *file = FileOfHandle(handle);
    if (file == nullptr)
        return Failure(kInvalidHandle);
    if (file->kind != OpenFile::Kind::File)
        return Failure(kInvalidFunction);
    if (unlock)
        return Outcome(UnlockFileRange(*file, offset, length));
    // The other handles' read-ahead may hold bytes that are locked from now on.
    FileChange change(file->device, file->inode);
    return Outcome(LockFileRange(*file, offset, length));
}

Registers SetHandleCount(uint16_t count)
{
    return Outcome(RaiseHandleCount(count));
}

Registers CommitFile(uint16_t handle)
{
    DisarmWindow(handle);
    OpenFile *file = FileOfHandle(handle);
    if (file == nullptr)
        return Failure(kInvalidHandle);
    file->readBuffer.Drop();
    if (file->kind == OpenFile::Kind::File && fsync(file->fd) != 0 && errno != EINVAL)
        return Failure(ErrorFromErrno(errno));
    return Success();
}

} // namespace hosted
} // namespace doskit
