// The hosted DOS's own controls (namespace doskit): the drive table and test switches.
#ifndef DOSKIT_PLATFORM_HOSTED_HOSTDOS_H
#define DOSKIT_PLATFORM_HOSTED_HOSTDOS_H

#include <stdint.h>

namespace doskit {

enum class DriveKind { Fixed, Removable, Cdrom, Network };

// Why the DOSKIT_DRIVES the hosted DOS started with was refused, for a
// program to show or log: 'the entry "C=/data,fast" is refused: "fast" is no
// option (...)'. "" when it was taken, or is unset. A refused table maps no
// drive at all, and the hosted DOS writes this text once to standard error,
// the first time the program needs a drive. Never null.
const char *DriveTableRefusal();

// Replaces the drive table with one written in the grammar of DOSKIT_DRIVES:
// "C=/some/folder;A=/other,removable;D=/cd,cdrom,label=DATA;N=/share,network".
// Options after a folder: fixed (the default), removable, cdrom, network,
// readonly, label=TEXT, cp=437 (the default) or cp=850, the code page of the
// drive's names and label. The first letter named becomes the current drive;
// every drive starts in its root. => false (table unchanged) when the text is
// malformed or a folder cannot be opened.
bool SetDrives(const char *table);

// Maps one drive letter (A-Z, either case) to a host folder, replacing what it
// had; its current directory becomes the root. A null or empty label means none.
// => false when the letter, the folder or the label is unusable.
bool MapDrive(char letter, const char *folder, DriveKind kind, const char *label, bool readOnly = false);

// Removes a drive letter; false when it was not mapped.
bool UnmapDrive(char letter);

// Back to the start-up state: the table from DOSKIT_DRIVES (unset: C: is the
// process's current directory; set but empty: no drives; refused: no drives
// and DriveTableRefusal says why), every handle above 2 closed, handles 0-2
// reopened, searches forgotten, switches off, the critical-error and break
// handlers taken out, break checking off, no extended error, DOS version
// 6.22, the process's own arguments.
void ResetHostDos();

// The DOS version the hosted DOS answers as (30h): 6.22 until set.
void SetDosVersion(uint8_t major, uint8_t minor);

// The arguments the command tail is made of, argv[0] (the program) left out,
// as a test or a launcher passes them; null goes back to the process's own.
void SetProgramArguments(int argc, const char *const *argv);

// The services that fault injection can reach: one per seam function.
enum class DosService {
    SelectDisk, CurrentDisk, SetTransferAddress, MakeDirectory, RemoveDirectory,
    ChangeDirectory, CloseHandle, ReadHandle, WriteHandle, DeleteFile, MoveFilePointer,
    SetAttributes, IoctlIsRemovable, IoctlIsRemote, GetCurrentDirectory, FindFirst,
    FindNext, Rename, GetFileDateTime, LockRange, SetHandleCount, CommitFile,
    ExtendedOpen, CdromInstalled, CdromDriveCheck, GetCountryInfo, GetExtendedError, HookCriticalErrors,
    HookBreak, TakeBreak, GetBreakCheck, SetBreakCheck, GetDosVersion, GetFreeSpace,
    GetExtendedFreeSpace, SetFileDateTime, TrueName, DuplicateHandle, ForceDuplicateHandle,
    IoctlDeviceInfo, FcbClose, FcbDelete, FcbCreate, ReadEnvironment, ReadCommandTail,
    Count,  // the number of services above, not a service
};

// Tests: the next call of `service` fails with carry set and AX = error,
// doing nothing. A value outside the services (Count included) is ignored.
void FailNextCall(DosService service, uint16_t error);

// Tests: the nth call from now (1 = the next) of any service DOS can fail
// fails with carry set and AX = error, doing nothing; 0 cancels. The services
// DOS gives no error return (select disk, current disk, set transfer address,
// CD-ROM installation check, the handler and break-check calls, the extended
// error, the DOS version, the environment and the command tail) are not
// counted and never failed this way.
void FailNthCall(uint32_t n, uint16_t error);
// Tests: => whether the fault FailNthCall set is still to come.
bool NthCallFaultPending();

// Tests: behave as a file system that cannot keep extended attributes (false),
// or use the host's as they are (true, the default).
void SetExtendedAttributesUsable(bool usable);

// Tests and benchmarks: empties the memo of the hidden, system and archive
// bits that every hosted DOS process of the user shares, so that the programs
// started after it read each file's attributes from the host again, as after
// a restart of the machine. ResetHostDos keeps that memo, as a program just
// started would find it.
void EmptySharedAttributeMemo();

// Tests: open host paths component by component without following any
// symlink, as on a kernel without openat2 (false), or use openat2 where the
// kernel has it (true, the default).
void SetOpenat2Usable(bool usable);

} // namespace doskit

#endif
