/*
 * Turns an errno value into a DOS error number by searching a constant table from the top, with
 * access denied for a value that has no row. Several errno values share one DOS number, so a
 * caller that needs the exact cause must look at errno itself.
 */
#include "platform/hosted/posix/HostErrors.h"

#include <errno.h>

namespace doskit {
namespace hosted {

namespace {
struct ErrnoRow {
    int error;
    DosError dos;
};

const ErrnoRow kErrnoTable[] = {
    {ENOENT, kFileNotFound},
    {ENOTDIR, kPathNotFound},
    {ENAMETOOLONG, kPathNotFound},
    // A symlink refused on the way (O_NOFOLLOW, or one leading out of the drive).
    {ELOOP, kPathNotFound},
    {EXDEV, kPathNotFound},
    {EMFILE, kTooManyOpenFiles},
    {ENFILE, kTooManyOpenFiles},
    {EACCES, kAccessDenied},
    {EPERM, kAccessDenied},
    {EISDIR, kAccessDenied},
    {ENOTEMPTY, kAccessDenied},
    {EEXIST, kAccessDenied},
    {EBUSY, kAccessDenied},
    {ETXTBSY, kAccessDenied},
    {EBADF, kInvalidHandle},
    {ENOMEM, kNotEnoughMemory},
    {EROFS, kWriteProtected},
    {EAGAIN, kLockViolation},
    {EDEADLK, kLockViolation},
    {ENOLCK, kLockViolation},
    {ENOSPC, kHandleDiskFull},
    {EDQUOT, kHandleDiskFull},
    {EFBIG, kHandleDiskFull},
    {EIO, kGeneralFailure},
};
} // namespace

DosError ErrorFromErrno(int error)
{
    for (const ErrnoRow &row : kErrnoTable)
        if (row.error == error)
            return row.dos;
    // 0 has no row either: ErrorFromErrno(0) is access denied, not kOk, so call this after a
    // failure.
    return kAccessDenied;
}

} // namespace hosted
} // namespace doskit
