// The seam between the library and DOS: one function per DOS service the
// library uses. Each takes the service's inputs and gives back what DOS gives:
// the carry flag, AX and the other registers the service returns. Nothing here
// interprets errors. platform/realmode/ carries each out with the real
// interrupt, platform/hosted/ on POSIX with DOS's semantics.
#ifndef DOSKIT_PLATFORM_PLATFORM_H
#define DOSKIT_PLATFORM_PLATFORM_H

#include <stdint.h>

#include "platform/DosContract.h"

namespace doskit {
namespace dos {

// Carry set means AX holds a DOS error number. Registers a service does not
// return are 0.
struct Registers {
    bool carry;
    uint16_t ax;
    uint16_t bx;
    uint16_t cx;
    uint16_t dx;
};

Registers SelectDisk(uint8_t drive);                     // AH=0Eh, DL drive (0 = A); AL = drive count
Registers CurrentDisk();                                 // AH=19h; AL = drive (0 = A)
Registers SetTransferAddress(void *address);             // AH=1Ah, DS:DX
Registers GetCountryInfo(CountryRecord *record);         // AX=3800h, DS:DX 34 bytes; BX = country code
Registers MakeDirectory(const char *path);               // AH=39h, DS:DX
Registers RemoveDirectory(const char *path);             // AH=3Ah, DS:DX
Registers ChangeDirectory(const char *path);             // AH=3Bh, DS:DX
Registers CloseHandle(uint16_t handle);                  // AH=3Eh, BX
Registers ReadHandle(uint16_t handle, void *buffer, uint16_t count);        // AH=3Fh; AX = count read
Registers WriteHandle(uint16_t handle, const void *buffer, uint16_t count); // AH=40h; AX = count written
Registers DeleteFile(const char *path);                  // AH=41h, DS:DX
Registers MoveFilePointer(uint16_t handle, uint8_t method, int32_t distance); // AH=42h, CX:DX; new position DX:AX
Registers SetAttributes(const char *path, uint16_t attributes);              // AX=4301h, CX
Registers IoctlIsRemovable(uint8_t drive);               // AX=4408h, BL (1 = A); AX 0 removable, 1 fixed
Registers IoctlIsRemote(uint8_t drive);                  // AX=4409h, BL (1 = A); DX bit 12 remote
Registers GetCurrentDirectory(uint8_t drive, char *buffer); // AH=47h, DL (0 = current), DS:SI 64 bytes
Registers FindFirst(const char *pattern, uint16_t attributes); // AH=4Eh, CX, DS:DX; a FindRecord at the transfer address
Registers FindNext();                                    // AH=4Fh; a FindRecord at the transfer address
Registers Rename(const char *oldPath, const char *newPath);    // AH=56h, DS:DX, ES:DI
Registers GetFileDateTime(uint16_t handle);              // AX=5700h; CX time, DX date
Registers LockRange(uint16_t handle, bool unlock, uint32_t offset, uint32_t length); // AH=5Ch, AL 0 lock / 1 unlock
Registers SetHandleCount(uint16_t count);                // AH=67h, BX
Registers CommitFile(uint16_t handle);                   // AH=68h, BX
Registers ExtendedOpen(const char *path, uint16_t mode, uint16_t attributes, uint16_t action); // AX=6C00h; AX handle, CX action taken
Registers CdromInstalled();                              // INT 2Fh AX=1500h, BX=0; BX drive count, CX first drive
Registers CdromDriveCheck(uint16_t drive);               // INT 2Fh AX=150Bh, CX (0 = A); AX non-zero for a CD-ROM drive

// The services behind doskit's own calls (kernel/ extras).
Registers GetExtendedError();                            // AH=59h, BX=0; AX error, BH class, BL action, CH locus
// INT 24h (35h, 25h): the handler that answers every critical error with
// "fail" (true), or the vector found when it was put in (false).
Registers HookCriticalErrors(bool hook);
// INT 23h (35h, 25h): the handler that notes Ctrl-C and Ctrl-Break and lets
// the program go on (true), or the vector found when it was put in (false).
Registers HookBreak(bool hook);
Registers TakeBreak();                                   // AX 1 when a break was noted since the last call
Registers GetBreakCheck();                               // AX=3300h; DL 1 when DOS checks for a break at every call
Registers SetBreakCheck(bool on);                        // AX=3301h, DL
Registers GetDosVersion();                               // AX=3000h; AL major, AH minor, BH OEM
Registers GetFreeSpace(uint8_t drive);                   // AH=36h, DL (0 = current); AX sectors per cluster (FFFFh: no drive), BX free clusters, CX bytes per sector, DX clusters
Registers GetExtendedFreeSpace(const char *root, ExtendedFreeSpace *space); // AX=7303h, DS:DX "C:\", ES:DI, CX size
Registers SetFileDateTime(uint16_t handle, uint16_t time, uint16_t date);  // AX=5701h, CX, DX
Registers TrueName(const char *path, char *buffer);      // AH=60h, DS:SI, ES:DI kTrueNameRoom bytes
Registers DuplicateHandle(uint16_t handle);              // AH=45h, BX; AX the new handle
Registers ForceDuplicateHandle(uint16_t handle, uint16_t target); // AH=46h, BX, CX
Registers IoctlDeviceInfo(uint16_t handle);              // AX=4400h, BX; DX the device information word
// FCB services on an extended FCB; AL 0 done, FFh failed (the reason by 59h).
Registers FcbClose(ExtendedFcb *fcb);                    // AH=10h, DS:DX
Registers FcbDelete(ExtendedFcb *fcb);                   // AH=13h, DS:DX
Registers FcbCreate(ExtendedFcb *fcb);                   // AH=16h, DS:DX
// The program's environment block (PSP offset 2Ch): copies up to count
// bytes from offset; AX the count copied, less at the block's end.
Registers ReadEnvironment(uint16_t offset, char *buffer, uint16_t count);
Registers ReadCommandTail(char *buffer);                 // PSP 81h: kCommandTailRoom bytes; AX the count at 80h

} // namespace dos
} // namespace doskit

#endif
