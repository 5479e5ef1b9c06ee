// The OS/2-style kernel calls, carried out with DOS services. Each returns 0
// or the DOS error number (kFileNotFound, ... in platform/DosContract.h);
// none prints, throws or ends the program.
#ifndef DOSKIT_KERNEL_DOSCALLS_H
#define DOSKIT_KERNEL_DOSCALLS_H

#include <stdint.h>

#include "kernel/DosTypes.h"
#include "platform/DosContract.h"

// Files by handle.

// Opens or creates a file (INT 21h 6C00h). openFlags: bits 0-3 when the file
// exists (0 fail, 1 open, 2 replace), bits 4-7 when it does not (0 fail,
// 1 create): kOpenExisting, kCreateOrReplace, kCreateNew, ... openMode: bits
// 0-2 access, 4-6 sharing, as DOS has them: kAccessRead | kShareDenyNone, ...
// *phf receives the handle on success and is left as it was on failure;
// *pusAction is never written; ulFSize and ulReserved are ignored.
uint16_t DosOpen(const char *pszFileName, HFILE *phf, uint16_t *pusAction, uint32_t ulFSize,
                 uint16_t usAttribute, uint16_t fsOpenFlags, uint16_t fsOpenMode,
                 uint32_t ulReserved);
// As DosOpen with the low half of fsOpenMode; its high half and peaop are ignored.
uint16_t DosOpen2(const char *pszFileName, HFILE *phf, uint16_t *pusAction, uint32_t ulFSize,
                  uint16_t usAttribute, uint16_t fsOpenFlags, uint32_t fsOpenMode, EAOP *peaop,
                  uint32_t ulReserved);
// kInvalidHandle for a handle that is not open.
uint16_t DosClose(HFILE hf);
// *pcbBytesRead: the count read, 0 at the end of the file and on failure.
uint16_t DosRead(HFILE hf, void *pBuffer, uint16_t cbRead, uint16_t *pcbBytesRead);
// *pcbBytesWritten: the count written, 0 on failure. A count of 0 cuts the
// file at the current position.
uint16_t DosWrite(HFILE hf, const void *pBuffer, uint16_t cbWrite, uint16_t *pcbBytesWritten);
// Cuts the file to length 0 and leaves its pointer at 0, whatever ulNewSize says.
uint16_t DosNewSize(HFILE hf, uint32_t ulNewSize);
// Commits the one handle given.
uint16_t DosBufReset(HFILE hf);
// fsMethod: 0 from the start, 1 from the current position, 2 from the end.
// *pulNewPointer is never written.
uint16_t DosChgFilePtr(HFILE hf, int32_t lDistance, uint16_t fsMethod, uint32_t *pulNewPointer);
// Lets the process hold usHandles handles (INT 21h 67h; DOS's default is 20).
uint16_t DosSetMaxFH(uint16_t usHandles);
// Unlocks pflUnlock, then locks pflLock; either may be null. The first
// failing step's error is the result, and a failed unlock skips the lock.
uint16_t DosFileLocks(HFILE hf, const FILELOCK *pflUnlock, const FILELOCK *pflLock);
// Fills cbFile, fdateLastWrite and ftimeLastWrite and seeks back to 0
// whichever step fails; no other field is written. 0 once the size is read
// and the pointer is back at 0 (a date and time DOS cannot give leave those
// fields as they were); else the error of the seek that failed, with cbFile
// 0 when it was the seek to the end (a handle that is not open).
// usInfoLevel and cbInfoBuf are ignored.
uint16_t DosQFileInfo(HFILE hf, uint16_t usInfoLevel, FILESTATUS *pInfoBuf, uint16_t cbInfoBuf);
// Returns kInvalidFunction and changes nothing.
uint16_t DosSetFileInfo(HFILE hf, uint16_t usInfoLevel, const FILESTATUS *pInfoBuf,
                        uint16_t cbInfoBuf);

// Directory searches. The 40 search slots are handed out as a stack: a new
// search gets the count of slots in use as its handle, and DosFindClose
// releases the most recent one. Every DosFindFirst, successful or not, is
// matched by one DosFindClose.

// Starts a search on the next slot and fills *pfindbuf with its first entry.
// *phdir receives the slot's index, on failure too; with all 40 slots in use
// it receives kNoSearchHandle and the result is kTooManyOpenFiles.
// cbBuf, *pcSearch and ulReserved are ignored; *pcSearch is never written.
uint16_t DosFindFirst(const char *pszFileSpec, HDIR *phdir, uint16_t usAttribute,
                      FILEFINDBUF *pfindbuf, uint16_t cbBuf, uint16_t *pcSearch,
                      uint32_t ulReserved);
// As DosFindFirst; usInfoLevel is ignored and the record is a FILEFINDBUF.
uint16_t DosFindFirst2(const char *pszFileSpec, HDIR *phdir, uint16_t usAttribute,
                       FILEFINDBUF *pfindbuf, uint16_t cbBuf, uint16_t *pcSearch,
                       uint16_t usInfoLevel, uint32_t ulReserved);
// 0 with the next entry in *pfindbuf, kNoMoreFiles after the last one,
// kInvalidHandle for a handle that names no open search.
uint16_t DosFindNext(HDIR hdir, FILEFINDBUF *pfindbuf, uint16_t cbBuf, uint16_t *pcSearch);
// Releases the most recently started search, whatever hdir says;
// kInvalidHandle when no search is open.
uint16_t DosFindClose(HDIR hdir);

// Files by name.

// *pusAttribute: the attributes of the first ordinary file (neither hidden,
// system nor a directory) that matches; left as it was on failure.
uint16_t DosQFileMode(const char *pszFileName, uint16_t *pusAttribute, uint32_t ulReserved);
// Sets a file's attributes (kAttrReadOnly, kAttrHidden, kAttrSystem,
// kAttrArchive); the directory and label bits are refused with kAccessDenied.
uint16_t DosSetFileMode(const char *pszFileName, uint16_t usAttribute, uint32_t ulReserved);
// Renames a file or moves it to another directory of the same drive
// (kNotSameDevice across drives); no wildcards.
uint16_t DosMove(const char *pszOldName, const char *pszNewName, uint32_t ulReserved);
// Deletes one file (no wildcards); a read-only one gives kAccessDenied.
uint16_t DosDelete(const char *pszFileName, uint32_t ulReserved);

// Drives and directories. Drive numbers count from 1 for A.

// usDrive 0 is the current drive. pszPathBuf receives the directory without
// drive and leading backslash ("" at the root), at most 64 bytes with the
// terminator; *pcbPathBuf is neither read nor written.
uint16_t DosQCurDir(uint16_t usDrive, char *pszPathBuf, uint16_t *pcbPathBuf);
// Makes the path the current directory of its drive (of the current drive
// without a drive prefix); the current drive stays.
uint16_t DosChDir(const char *pszDirPath, uint32_t ulReserved);
// Always 0: DOS reports no error for a drive that does not exist.
uint16_t DosSelectDisk(uint16_t usDrive);
// *pusDrive: the current drive; *pulLogical: bit n set when drive n + 1
// exists. Always 0.
uint16_t DosQCurDisk(uint16_t *pusDrive, uint32_t *pulLogical);
// Writes the upper-cased volume label of drive usDrive at offset 5 of pbInfo,
// never past cbInfo bytes; nothing else is written. A label has up to 12
// characters in its 8.3 form, so a record of kFsInfoBufferSize (18) bytes
// holds every one. kInvalidFunction when the drive has no label or does not
// exist (usDrive 0 included); kBufferOverflow, with nothing written, when
// cbInfo cannot hold the label and its terminator.
uint16_t DosQFSInfo(uint16_t usDrive, uint16_t usInfoLevel, void *pbInfo, uint16_t cbInfo);
// Returns kInvalidFunction and changes nothing.
uint16_t DosSetFSInfo(uint16_t usDrive, uint16_t usInfoLevel, const void *pbInfo,
                      uint16_t cbInfo);

namespace doskit {

// Makes a directory (INT 21h 39h); ulReserved is ignored.
uint16_t DosMkDir(const char *pszDirPath, uint32_t ulReserved);
// Removes an empty directory (INT 21h 3Ah); ulReserved is ignored.
uint16_t DosRmDir(const char *pszDirPath, uint32_t ulReserved);

// Whether drive usDrive (1 = A) takes removable media: IOCTL 4408h, or, for a
// drive DOS leaves to the CD-ROM extensions, their drive check (a CD-ROM
// drive is removable). => 0 with *pfRemovable set, or the IOCTL's error when
// neither knows the drive; kInvalidDrive for a number outside A to Z.
uint16_t DosQDriveRemovable(uint16_t usDrive, bool *pfRemovable);
// Whether drive usDrive (1 = A) is redirected to the network (IOCTL 4409h).
// => 0 with *pfRemote set, or DOS's error; kInvalidDrive outside A to Z.
uint16_t DosQDriveRemote(uint16_t usDrive, bool *pfRemote);
// Whether drive usDrive (1 = A) is a CD-ROM drive of the CD-ROM extensions
// (INT 2Fh 1500h, 150Bh). Their drives also pass IOCTL 4409h for network
// drives, so a utility that tells kinds apart asks this first. => 0 with
// *pfCdrom set (false when the extensions are not installed);
// kInvalidDrive outside A to Z.
uint16_t DosQDriveCdrom(uint16_t usDrive, bool *pfCdrom);

// DOS's settings for the current country (INT 21h 3800h): fills *record and
// sets *country to the country code (1 = United States) => 0, or DOS's
// error with neither written. In real mode DOS's COUNTRY setting; on the
// host the country DOSKIT_COUNTRY names (docs/HOSTED_DOS.md).
uint16_t DosQCountryInfo(dos::CountryRecord *record, uint16_t *country);

} // namespace doskit

#endif
