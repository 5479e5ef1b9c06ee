// The seam on the host: each DOS service carried out by the hosted DOS.
// Nothing thrown below crosses this line: running out of memory is DOS
// error 8, anything else a general failure. An injected fault is returned
// before the service does anything.
#include "platform/platform.h"

#include "platform/hosted/services/Faults.h"
#include "platform/hosted/services/HostServices.h"
#include "platform/hosted/services/ServiceResult.h"

#include <new>

namespace doskit {
namespace dos {

namespace {
template <typename Service>
Registers Guarded(DosService which, Service service)
{
    uint16_t injected;
    if (hosted::TakeInjectedFault(which, injected))
        return hosted::Failure(injected);
    try {
        return service();
    } catch (const std::bad_alloc &) {
        return hosted::Failure(kNotEnoughMemory);
    } catch (...) {
        return hosted::Failure(kGeneralFailure);
    }
}
} // namespace

#define DOSKIT_GUARD(name, call) Guarded(DosService::name, [&] { return hosted::call; })

Registers SelectDisk(uint8_t drive) { return DOSKIT_GUARD(SelectDisk, SelectDisk(drive)); }
Registers CurrentDisk() { return DOSKIT_GUARD(CurrentDisk, CurrentDisk()); }
Registers SetTransferAddress(void *address) { return DOSKIT_GUARD(SetTransferAddress, SetTransferAddress(address)); }
Registers MakeDirectory(const char *path) { return DOSKIT_GUARD(MakeDirectory, MakeDirectory(path)); }
Registers RemoveDirectory(const char *path) { return DOSKIT_GUARD(RemoveDirectory, RemoveDirectory(path)); }
Registers ChangeDirectory(const char *path) { return DOSKIT_GUARD(ChangeDirectory, ChangeDirectory(path)); }
Registers CloseHandle(uint16_t handle) { return DOSKIT_GUARD(CloseHandle, CloseHandle(handle)); }
Registers ReadHandle(uint16_t handle, void *buffer, uint16_t count)
{
    return DOSKIT_GUARD(ReadHandle, ReadHandle(handle, buffer, count));
}
Registers WriteHandle(uint16_t handle, const void *buffer, uint16_t count)
{
    return DOSKIT_GUARD(WriteHandle, WriteHandle(handle, buffer, count));
}
Registers DeleteFile(const char *path) { return DOSKIT_GUARD(DeleteFile, DeleteFile(path)); }
Registers MoveFilePointer(uint16_t handle, uint8_t method, int32_t distance)
{
    return DOSKIT_GUARD(MoveFilePointer, MoveFilePointer(handle, method, distance));
}
Registers SetAttributes(const char *path, uint16_t attributes)
{
    return DOSKIT_GUARD(SetAttributes, SetAttributes(path, attributes));
}
Registers IoctlIsRemovable(uint8_t drive) { return DOSKIT_GUARD(IoctlIsRemovable, IoctlIsRemovable(drive)); }
Registers IoctlIsRemote(uint8_t drive) { return DOSKIT_GUARD(IoctlIsRemote, IoctlIsRemote(drive)); }
Registers GetCurrentDirectory(uint8_t drive, char *buffer)
{
    return DOSKIT_GUARD(GetCurrentDirectory, GetCurrentDirectory(drive, buffer));
}
Registers FindFirst(const char *pattern, uint16_t attributes)
{
    return DOSKIT_GUARD(FindFirst, FindFirst(pattern, attributes));
}
Registers FindNext() { return DOSKIT_GUARD(FindNext, FindNext()); }
Registers Rename(const char *oldPath, const char *newPath) { return DOSKIT_GUARD(Rename, Rename(oldPath, newPath)); }
Registers GetFileDateTime(uint16_t handle) { return DOSKIT_GUARD(GetFileDateTime, GetFileDateTime(handle)); }
Registers LockRange(uint16_t handle, bool unlock, uint32_t offset, uint32_t length)
{
    return DOSKIT_GUARD(LockRange, LockRange(handle, unlock, offset, length));
}
Registers SetHandleCount(uint16_t count) { return DOSKIT_GUARD(SetHandleCount, SetHandleCount(count)); }
Registers CommitFile(uint16_t handle) { return DOSKIT_GUARD(CommitFile, CommitFile(handle)); }
Registers ExtendedOpen(const char *path, uint16_t mode, uint16_t attributes, uint16_t action)
{
    return DOSKIT_GUARD(ExtendedOpen, ExtendedOpen(path, mode, attributes, action));
}
Registers CdromInstalled() { return DOSKIT_GUARD(CdromInstalled, CdromInstalled()); }
Registers CdromDriveCheck(uint16_t drive) { return DOSKIT_GUARD(CdromDriveCheck, CdromDriveCheck(drive)); }

#undef DOSKIT_GUARD

} // namespace dos
} // namespace doskit
