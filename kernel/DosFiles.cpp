// The kernel calls on files by handle.
#include "kernel/DosCalls.h"

#include "kernel/Result.h"
#include "platform/platform.h"

using doskit::kernel::ResultOf;
namespace dos = doskit::dos;

namespace {

// Does the work for both DosOpen and DosOpen2. AX holds either the error or the new handle, so
// carry must be tested before AX is stored.
uint16_t Open(const char *name, HFILE *phf, uint16_t attribute, uint16_t openFlags,
              uint16_t openMode)
{
    // The service takes the mode before the attribute and the flags, unlike the parameters here;
    // all are 16-bit words, so the compiler would not notice a swap.
    dos::Registers r = dos::ExtendedOpen(name, openMode, attribute, openFlags);
    if (r.carry)
        return r.ax;
    if (phf)
        *phf = static_cast<HFILE>(r.ax);
    return 0;
}

} // namespace

uint16_t DosOpen(const char *pszFileName, HFILE *phf, uint16_t *, uint32_t, uint16_t usAttribute,
                 uint16_t fsOpenFlags, uint16_t fsOpenMode, uint32_t)
{
    return Open(pszFileName, phf, usAttribute, fsOpenFlags, fsOpenMode);
}

uint16_t DosOpen2(const char *pszFileName, HFILE *phf, uint16_t *, uint32_t, uint16_t usAttribute,
                  uint16_t fsOpenFlags, uint32_t fsOpenMode, EAOP *, uint32_t)
{
    return Open(pszFileName, phf, usAttribute, fsOpenFlags, static_cast<uint16_t>(fsOpenMode));
}

uint16_t DosClose(HFILE hf)
{
    return ResultOf(dos::CloseHandle(static_cast<uint16_t>(hf)));
}

uint16_t DosRead(HFILE hf, void *pBuffer, uint16_t cbRead, uint16_t *pcbBytesRead)
{
    dos::Registers r = dos::ReadHandle(static_cast<uint16_t>(hf), pBuffer, cbRead);
    // With carry set AX is an error number; passed on as a count, error 6 would look like 6 bytes
    // read.
    if (pcbBytesRead)
        *pcbBytesRead = r.carry ? 0 : r.ax;
    return ResultOf(r);
}

uint16_t DosWrite(HFILE hf, const void *pBuffer, uint16_t cbWrite, uint16_t *pcbBytesWritten)
{
    dos::Registers r = dos::WriteHandle(static_cast<uint16_t>(hf), pBuffer, cbWrite);
    // DOS reports a full disk as a short count with carry clear, so a result of 0 does not prove
    // that all cbWrite bytes were written.
    if (pcbBytesWritten)
        *pcbBytesWritten = r.carry ? 0 : r.ax;
    return ResultOf(r);
}

uint16_t DosNewSize(HFILE hf, uint32_t)
{
    uint16_t handle = static_cast<uint16_t>(hf);
    dos::MoveFilePointer(handle, doskit::kSeekFromStart, 0);
    // A write of no bytes makes DOS cut the file at the pointer.
    static const char nothing = 0;
    return ResultOf(dos::WriteHandle(handle, &nothing, 0));
}

uint16_t DosBufReset(HFILE hf)
{
    return ResultOf(dos::CommitFile(static_cast<uint16_t>(hf)));
}

uint16_t DosChgFilePtr(HFILE hf, int32_t lDistance, uint16_t fsMethod, uint32_t *)
{
    // DOS's answer to a method it does not know, given here so that a wide
    // method cannot pass for a small one once cut to a byte.
    if (fsMethod > doskit::kSeekFromEnd)
        return doskit::kInvalidFunction;
    return ResultOf(dos::MoveFilePointer(static_cast<uint16_t>(hf), static_cast<uint8_t>(fsMethod),
                                         lDistance));
}

uint16_t DosSetMaxFH(uint16_t usHandles)
{
    return ResultOf(dos::SetHandleCount(usHandles));
}

uint16_t DosFileLocks(HFILE hf, const FILELOCK *pflUnlock, const FILELOCK *pflLock)
{
    uint16_t handle = static_cast<uint16_t>(hf);
    if (pflUnlock) {
        // The flag true unlocks and false locks.
        uint16_t result = ResultOf(dos::LockRange(handle, true, static_cast<uint32_t>(pflUnlock->lOffset),
                                                  static_cast<uint32_t>(pflUnlock->lRange)));
        if (result != 0)
            return result;
    }
    // If this lock fails, the range released above stays unlocked.
    if (pflLock)
        return ResultOf(dos::LockRange(handle, false, static_cast<uint32_t>(pflLock->lOffset),
                                       static_cast<uint32_t>(pflLock->lRange)));
    return 0;
}

uint16_t DosQFileInfo(HFILE hf, uint16_t, FILESTATUS *pInfoBuf, uint16_t)
{
    uint16_t handle = static_cast<uint16_t>(hf);
    dos::Registers end = dos::MoveFilePointer(handle, doskit::kSeekFromEnd, 0);
    uint32_t size = end.carry ? 0 : (static_cast<uint32_t>(end.dx) << 16 | end.ax);
    if (pInfoBuf)
        pInfoBuf->cbFile = size;
    // The pointer goes back to the start however the seek to the end went.
    dos::Registers back = dos::MoveFilePointer(handle, doskit::kSeekFromStart, 0);
    // A size that could not be read is no size: the seek's error, which on
    // DOS comes only for a handle that is not open.
    if (end.carry)
        return end.ax;
    // The call leaves the pointer at 0: a seek back that fails is its failure.
    if (back.carry)
        return back.ax;
    // The stamp is extra: without it the query has still done its work, and
    // the date and time fields keep what they held.
    dos::Registers stamp = dos::GetFileDateTime(handle);
    if (!stamp.carry && pInfoBuf) {
        pInfoBuf->fdateLastWrite = FDATE(stamp.dx);
        pInfoBuf->ftimeLastWrite = FTIME(stamp.cx);
    }
    return 0;
}

uint16_t DosSetFileInfo(HFILE, uint16_t, const FILESTATUS *, uint16_t)
{
    return doskit::kInvalidFunction;
}
