// The seam in real mode: each service is the DOS interrupt itself, with the
// registers of DOS's published interface.
#include "platform/platform.h"
#include "platform/realmode/Interrupt.h"

namespace doskit {
namespace dos {
namespace {

// Carry passes through untouched, so AX is the service's result when carry is clear and DOS's
// error code when it is set.
Registers AxOnly(Request in) { return Keep(Dos(in), false, false, false); }

// Services that report in AL and never fail.
Registers AlOnly(Request in)
{
    Registers r = AxOnly(in);
    // A leftover carry must not look like a failure, and AH is dropped: an AX of 0E05h reaches the
    // caller as 5.
    r.carry = false;
    r.ax &= 0xFF;
    return r;
}

} // namespace

Registers SelectDisk(uint8_t drive) { return AlOnly({0x0E00, 0, 0, drive, 0, 0}); }

Registers CurrentDisk() { return AlOnly({0x1900, 0, 0, 0, 0, 0}); }

Registers SetTransferAddress(void *address)
{
    // DOS keeps this address for later calls, so the area must stay valid while FindFirst and
    // FindNext use it.
    Registers r = AxOnly({0x1A00, 0, 0, Offset(address), 0, 0});
    r.carry = false;
    // The service returns nothing, so whatever is left in AX is cleared.
    r.ax = 0;
    return r;
}

Registers GetCountryInfo(CountryRecord *record)
{
    Registers r = Dos({0x3800, 0, 0, Offset(record), 0, 0});
    // BX holds the country code only on success; after an error it is cleared.
    return Keep(r, !r.carry, false, false);
}

Registers MakeDirectory(const char *path) { return AxOnly({0x3900, 0, 0, Offset(path), 0, 0}); }

Registers RemoveDirectory(const char *path) { return AxOnly({0x3A00, 0, 0, Offset(path), 0, 0}); }

Registers ChangeDirectory(const char *path) { return AxOnly({0x3B00, 0, 0, Offset(path), 0, 0}); }

Registers CloseHandle(uint16_t handle) { return AxOnly({0x3E00, handle, 0, 0, 0, 0}); }

Registers ReadHandle(uint16_t handle, void *buffer, uint16_t count)
{
    // AX is the count really read, which may be below count and is 0 at the end of the file.
    return AxOnly({0x3F00, handle, count, Offset(buffer), 0, 0});
}

Registers WriteHandle(uint16_t handle, const void *buffer, uint16_t count)
{
    // A count of 0 writes nothing but cuts or extends the file to the current file pointer.
    return AxOnly({0x4000, handle, count, Offset(buffer), 0, 0});
}

Registers DeleteFile(const char *path) { return AxOnly({0x4100, 0, 0, Offset(path), 0, 0}); }

Registers MoveFilePointer(uint16_t handle, uint8_t method, int32_t distance)
{
    uint32_t bits = static_cast<uint32_t>(distance);
    // CX:DX takes the signed distance as two halves: -2 becomes FFFFh and FFFEh. The method goes
    // in AL, and its 8-bit type keeps it out of AH.
    Registers r = Dos({static_cast<uint16_t>(0x4200 | method), handle, static_cast<uint16_t>(bits >> 16),
                       static_cast<uint16_t>(bits), 0, 0});
    // The new position comes back in DX:AX, so DX is kept, but only on success, when AX is not an
    // error code.
    return Keep(r, false, false, !r.carry);
}

Registers SetAttributes(const char *path, uint16_t attributes)
{
    return AxOnly({0x4301, 0, attributes, Offset(path), 0, 0});
}

Registers IoctlIsRemovable(uint8_t drive) { return AxOnly({0x4408, drive, 0, 0, 0, 0}); }

Registers IoctlIsRemote(uint8_t drive)
{
    Registers r = Dos({0x4409, drive, 0, 0, 0, 0});
    // The answer is in the bits of DX, which mean nothing after an error.
    return Keep(r, false, false, !r.carry);
}

Registers GetCurrentDirectory(uint8_t drive, char *buffer)
{
    // The path arrives without drive letter or leading backslash. Drive 0 is the current one,
    // unlike SelectDisk, where 0 is A.
    return AxOnly({0x4700, 0, 0, drive, Offset(buffer), 0});
}

Registers FindFirst(const char *pattern, uint16_t attributes)
{
    return AxOnly({0x4E00, 0, static_cast<uint16_t>(attributes & 0xFF), Offset(pattern), 0, 0});
}

// The search state lies in the transfer area FindFirst filled, so that area must still be set and
// unchanged.
Registers FindNext() { return AxOnly({0x4F00, 0, 0, 0, 0, 0}); }

// ES:DI is the new name; ES already equals DS.
Registers Rename(const char *oldPath, const char *newPath)
{
    return AxOnly({0x5600, 0, 0, Offset(oldPath), 0, Offset(newPath)});
}

Registers GetFileDateTime(uint16_t handle)
{
    Registers r = Dos({0x5700, handle, 0, 0, 0, 0});
    return Keep(r, false, !r.carry, !r.carry);
}

Registers LockRange(uint16_t handle, bool unlock, uint32_t offset, uint32_t length)
{
    // Offset goes in CX:DX and length in SI:DI, high halves first: offset 12345h gives CX 1 and DX
    // 2345h.
    return AxOnly({static_cast<uint16_t>(unlock ? 0x5C01 : 0x5C00), handle,
                   static_cast<uint16_t>(offset >> 16), static_cast<uint16_t>(offset),
                   static_cast<uint16_t>(length >> 16), static_cast<uint16_t>(length)});
}

Registers SetHandleCount(uint16_t count) { return AxOnly({0x6700, count, 0, 0, 0, 0}); }

Registers CommitFile(uint16_t handle) { return AxOnly({0x6800, handle, 0, 0, 0, 0}); }

Registers ExtendedOpen(const char *path, uint16_t mode, uint16_t attributes, uint16_t action)
{
    Registers r = Dos({0x6C00, mode, attributes, action, Offset(path), 0});
    // The path goes through SI here, as DX carries the action. On success CX tells whether the
    // file was opened, created or replaced.
    return Keep(r, false, !r.carry, false);
}

// The multiplex interrupt sets no carry of its own: the answer is in the registers.
Registers CdromInstalled()
{
    // BX goes in as 0 and stays 0 when nothing answers, which the caller reads as no CD-ROM
    // drives.
    Registers r = Interrupt<0x2F>({0x1500, 0, 0, 0, 0, 0});
    r.carry = false;
    return Keep(r, true, true, false);
}

Registers CdromDriveCheck(uint16_t drive)
{
    Registers r = Interrupt<0x2F>({0x150B, 0, drive, 0, 0, 0});
    r.carry = false;
    return Keep(r, true, false, false);
}

} // namespace dos
} // namespace doskit
