// The seam on the host: each DOS service carried out by the hosted DOS.
// Nothing thrown below crosses this line: running out of memory is DOS
// error 8, anything else a general failure. An injected fault is returned
// before the service does anything.
#include "platform/platform.h"

#include "platform/OneByteRead.h"
#include "platform/hosted/services/Faults.h"
#include "platform/hosted/services/HostServices.h"
#include "platform/hosted/services/ServiceResult.h"
#include "platform/hosted/state/ErrorState.h"

#include <new>

namespace doskit {
namespace dos {

// A new seam function needs its DosService (HostDos.h), its guarded call
// below and its row in the table test of every service
// (tests/hosted/injected_faults.cpp); this count is the reminder.
static_assert(hosted::kServiceCount == 45, "one DosService per seam function");

namespace {

// Runs `service` with `arguments` as the seam function `kService`, unless a
// fault is injected for this call.
template <DosService kService, typename... Parameters, typename... Arguments>
Registers Guarded(Registers (*service)(Parameters...), Arguments... arguments)
{
    // The service's number indexes the table of pending faults, which has kServiceCount slots.
    static_assert(static_cast<int>(kService) < hosted::kServiceCount, "a service of the fault table");
    // Left unset: TakeInjectedFault writes it before returning true, and it is read in that case
    // alone.
    uint16_t injected;
    // The flag is tested first, so a run without injected faults skips the table.
    // TakeInjectedFault uses the fault up, so it must be called once per service call. An injected
    // error is recorded like a real one, and BeginService is not reached.
    if (hosted::FaultsMayBeArmed() && hosted::TakeInjectedFault(kService, injected))
        return hosted::Failure(hosted::RecordFailure(injected));
    try {
        hosted::BeginService();
        Registers result = service(arguments...);
        // The carry flag decides, not AX: a successful call may well return a nonzero AX.
        if (result.carry)
            hosted::RecordFailure(result.ax);
        return result;
    } catch (const std::bad_alloc &) {
        return hosted::Failure(hosted::RecordFailure(kNotEnoughMemory));
    } catch (...) {
        return hosted::Failure(hosted::RecordFailure(kGeneralFailure));
    }
}

} // namespace

// Drives count from 0 here (0 = A). A drive that is not mapped leaves the current one as it was
// and still succeeds, with LastDrive() in AX; compare CurrentDisk afterwards to see whether the
// change took place.
Registers SelectDisk(uint8_t drive) { return Guarded<DosService::SelectDisk>(hosted::SelectDisk, drive); }
Registers CurrentDisk() { return Guarded<DosService::CurrentDisk>(hosted::CurrentDisk); }
Registers SetTransferAddress(void *address)
{
    return Guarded<DosService::SetTransferAddress>(hosted::SetTransferAddress, address);
}
// BX gets the country code, such as 49 for DOSKIT_COUNTRY=049. For a country the table lacks the
// call fails with file not found and leaves the record untouched.
Registers GetCountryInfo(CountryRecord *record)
{
    return Guarded<DosService::GetCountryInfo>(hosted::GetCountryInfo, record);
}
Registers MakeDirectory(const char *path) { return Guarded<DosService::MakeDirectory>(hosted::MakeDirectory, path); }
Registers RemoveDirectory(const char *path)
{
    return Guarded<DosService::RemoveDirectory>(hosted::RemoveDirectory, path);
}
// The new directory is stored on the drive the path resolves to. On failure, a null or empty path
// included, that drive's stored directory is not replaced.
Registers ChangeDirectory(const char *path)
{
    return Guarded<DosService::ChangeDirectory>(hosted::ChangeDirectory, path);
}
Registers CloseHandle(uint16_t handle) { return Guarded<DosService::CloseHandle>(hosted::CloseHandle, handle); }
namespace {

// Kept out of line, so that the read below needs no frame of its own.
__attribute__((noinline)) Registers ReadHandleService(uint16_t handle, void *buffer, uint16_t count)
{
    return Guarded<DosService::ReadHandle>(hosted::ReadHandle, handle, buffer, count);
}

} // namespace

// A one-byte read that the handle's read window holds takes the inline path
// (the one the kernel's one-byte read takes before it calls this); anything
// else, the whole service.
Registers ReadHandle(uint16_t handle, void *buffer, uint16_t count)
{
    // The null test must come before the dereference. A read served here skips Guarded, and so the
    // look at injected faults; that works because arming a fault disarms every read window, which
    // sends the next read through the whole service.
    if (count == 1 && buffer != nullptr && ReadOneHeld(handle, *static_cast<char *>(buffer)))
        return hosted::Success(1);
    return ReadHandleService(handle, buffer, count);
}
Registers WriteHandle(uint16_t handle, const void *buffer, uint16_t count)
{
    return Guarded<DosService::WriteHandle>(hosted::WriteHandle, handle, buffer, count);
}
Registers DeleteFile(const char *path) { return Guarded<DosService::DeleteFile>(hosted::DeleteFile, path); }
Registers MoveFilePointer(uint16_t handle, uint8_t method, int32_t distance)
{
    return Guarded<DosService::MoveFilePointer>(hosted::MoveFilePointer, handle, method, distance);
}
Registers SetAttributes(const char *path, uint16_t attributes)
{
    return Guarded<DosService::SetAttributes>(hosted::SetAttributes, path, attributes);
}
// Here 0 is the current drive and 1 = A, unlike SelectDisk. AX is 0 for a removable drive and 1
// for a fixed one; network and CD-ROM drives fail with invalid function.
Registers IoctlIsRemovable(uint8_t drive)
{
    return Guarded<DosService::IoctlIsRemovable>(hosted::IoctlIsRemovable, drive);
}
Registers IoctlIsRemote(uint8_t drive) { return Guarded<DosService::IoctlIsRemote>(hosted::IoctlIsRemote, drive); }
// Drive 0 is the current one, so 3 means C. The buffer needs room for kLongestFolder characters
// and the closing zero, as no length is passed.
Registers GetCurrentDirectory(uint8_t drive, char *buffer)
{
    return Guarded<DosService::GetCurrentDirectory>(hosted::GetCurrentDirectory, drive, buffer);
}
Registers FindFirst(const char *pattern, uint16_t attributes)
{
    return Guarded<DosService::FindFirst>(hosted::FindFirst, pattern, attributes);
}
Registers FindNext() { return Guarded<DosService::FindNext>(hosted::FindNext); }
Registers Rename(const char *oldPath, const char *newPath)
{
    return Guarded<DosService::Rename>(hosted::Rename, oldPath, newPath);
}
Registers GetFileDateTime(uint16_t handle)
{
    return Guarded<DosService::GetFileDateTime>(hosted::GetFileDateTime, handle);
}
Registers LockRange(uint16_t handle, bool unlock, uint32_t offset, uint32_t length)
{
    return Guarded<DosService::LockRange>(hosted::LockRange, handle, unlock, offset, length);
}
Registers SetHandleCount(uint16_t count) { return Guarded<DosService::SetHandleCount>(hosted::SetHandleCount, count); }
Registers CommitFile(uint16_t handle) { return Guarded<DosService::CommitFile>(hosted::CommitFile, handle); }
Registers ExtendedOpen(const char *path, uint16_t mode, uint16_t attributes, uint16_t action)
{
    return Guarded<DosService::ExtendedOpen>(hosted::ExtendedOpen, path, mode, attributes, action);
}
// BX is the number of CD-ROM drives and CX the lowest of them, counted from 0: with D and F, BX =
// 2 and CX = 3. Without one both are 0, so test BX before using CX.
Registers CdromInstalled() { return Guarded<DosService::CdromInstalled>(hosted::CdromInstalled); }
// Counts drives from 0. AX is 0xFFFF when this drive is a CD-ROM, while BX holds the signature
// when any drive is one, so the two must be tested apart.
Registers CdromDriveCheck(uint16_t drive)
{
    return Guarded<DosService::CdromDriveCheck>(hosted::CdromDriveCheck, drive);
}

// The last error comes back in AX with carry clear, so Guarded does not record it as a new failure
// of this call.
Registers GetExtendedError()
{
    return Guarded<DosService::GetExtendedError>(hosted::GetExtendedError);
}
Registers HookCriticalErrors(bool hook)
{
    return Guarded<DosService::HookCriticalErrors>(hosted::HookCriticalErrors, hook);
}
// Hooking twice keeps the SIGINT action saved by the first call, and unhooking puts that one back;
// unhooking without a hook does nothing.
Registers HookBreak(bool hook)
{
    return Guarded<DosService::HookBreak>(hosted::HookBreak, hook);
}
// Reading the break clears it: AX is 1 once, then 0 until the next SIGINT. Several signals between
// two polls count as one break.
Registers TakeBreak()
{
    return Guarded<DosService::TakeBreak>(hosted::TakeBreak);
}
Registers GetBreakCheck()
{
    return Guarded<DosService::GetBreakCheck>(hosted::GetBreakCheck);
}
Registers SetBreakCheck(bool on)
{
    return Guarded<DosService::SetBreakCheck>(hosted::SetBreakCheck, on);
}
Registers GetDosVersion()
{
    return Guarded<DosService::GetDosVersion>(hosted::GetDosVersion);
}
Registers GetFreeSpace(uint8_t drive)
{
    return Guarded<DosService::GetFreeSpace>(hosted::GetFreeSpace, drive);
}
Registers GetExtendedFreeSpace(const char *root, ExtendedFreeSpace *space)
{
    return Guarded<DosService::GetExtendedFreeSpace>(hosted::GetExtendedFreeSpace, root, space);
}
Registers SetFileDateTime(uint16_t handle, uint16_t time, uint16_t date)
{
    return Guarded<DosService::SetFileDateTime>(hosted::SetFileDateTime, handle, time, date);
}
Registers TrueName(const char *path, char *buffer)
{
    return Guarded<DosService::TrueName>(hosted::TrueName, path, buffer);
}
Registers DuplicateHandle(uint16_t handle)
{
    return Guarded<DosService::DuplicateHandle>(hosted::DuplicateHandle, handle);
}
Registers ForceDuplicateHandle(uint16_t handle, uint16_t target)
{
    return Guarded<DosService::ForceDuplicateHandle>(hosted::ForceDuplicateHandle, handle, target);
}
Registers IoctlDeviceInfo(uint16_t handle)
{
    return Guarded<DosService::IoctlDeviceInfo>(hosted::IoctlDeviceInfo, handle);
}
// The FCB calls count as fallible for FailNthCall: after FailNthCall(2, error), an FcbClose goes
// through and an FcbDelete right after it fails before the service runs.
Registers FcbClose(ExtendedFcb *fcb)
{
    return Guarded<DosService::FcbClose>(hosted::FcbClose, fcb);
}
Registers FcbDelete(ExtendedFcb *fcb)
{
    return Guarded<DosService::FcbDelete>(hosted::FcbDelete, fcb);
}
Registers FcbCreate(ExtendedFcb *fcb)
{
    return Guarded<DosService::FcbCreate>(hosted::FcbCreate, fcb);
}
// This call and ReadCommandTail have no error return on DOS, so FailNthCall passes them over
// without counting; FailNextCall can still make either fail.
Registers ReadEnvironment(uint16_t offset, char *buffer, uint16_t count)
{
    return Guarded<DosService::ReadEnvironment>(hosted::ReadEnvironment, offset, buffer, count);
}
Registers ReadCommandTail(char *buffer)
{
    return Guarded<DosService::ReadCommandTail>(hosted::ReadCommandTail, buffer);
}

} // namespace dos

} // namespace doskit
