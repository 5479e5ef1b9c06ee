// What a DOS utility needs beyond files, paths and searches: critical errors
// and the extended error, Ctrl-C and Ctrl-Break, a file's date and time by
// handle, free space, true names, volume labels, duplicate handles and
// redirection, the DOS version, the environment, the program's own path and
// its command tail. Each call returns 0 or a DOS error number, as the kernel
// calls of DosCalls.h do; drive numbers count from 1 for A, 0 is the current
// drive.
#ifndef DOSKIT_KERNEL_DOSEXTRAS_H
#define DOSKIT_KERNEL_DOSEXTRAS_H

#include <stdint.h>

#include "kernel/DosTypes.h"
#include "platform/DosContract.h"

namespace doskit {

// Critical errors and the extended error.

// Puts a handler in front of DOS's critical-error vector (INT 24h) that
// answers "fail", so that a DOS call meeting a critical error (a drive
// without its disk, a write-protected floppy) gives an error instead of
// DOS's "Abort, Retry, Fail?" prompt: kFailOnInt24, with the error behind it
// in DosQExtendedError (kNotReady, kWriteProtected, ...). Where DOS does not
// allow "fail" the handler answers "ignore", since DOS would end the program
// on a "fail" it does not allow. DOS puts the vector back when the program
// ends; DosRestoreCriticalErrorHandler puts it back sooner. Installing twice
// changes nothing. => 0.
uint16_t DosInstallCriticalErrorHandler();
// Puts back the vector found by DosInstallCriticalErrorHandler; nothing when
// it is not installed. => 0.
uint16_t DosRestoreCriticalErrorHandler();

// What DOS tells of the last call that failed (INT 21h 59h): the error and
// DOS's class, suggested action and place of it (kNotReady: class 5,
// hardware; action 7, retry after the user acts; locus 2, a disk). All 0 when
// no call has failed. Ask right after the failing call: any other DOS call
// that fails replaces it.
struct ExtendedError {
    uint16_t error;
    uint8_t errorClass;
    uint8_t action;
    uint8_t locus;
};
// => 0, the record filled.
uint16_t DosQExtendedError(ExtendedError *pError);

// Ctrl-C and Ctrl-Break.

// Puts a handler in front of DOS's break vector (INT 23h) that notes the
// break and lets the program go on, so that it can poll DosBreakSeen, close
// its files and end cleanly. DOS puts the vector back when the program ends;
// DosRestoreBreakHandler puts it back sooner (DOS's default then ends the
// program on a break again). DOS notices a break only while it reads or
// writes the console, or in every call with break checking on. => 0, or
// kInvalidFunction when the handler cannot be put in.
uint16_t DosInstallBreakHandler();
// => 0; nothing when the handler is not installed.
uint16_t DosRestoreBreakHandler();
// Whether a break came since the last call (or since the handler went in);
// the call takes it, so the next one gives false until another comes.
bool DosBreakSeen();
// DOS's break checking (33h): on, DOS looks for a break at every call it
// serves; off, only at console input and output. => 0.
uint16_t DosQBreakCheck(bool *pfOn);
uint16_t DosSetBreakCheck(bool fOn);

// A file's date and time by handle.

// The last-write date and time of the open file (5700h). => 0, or
// kInvalidHandle; *pfdate and *pftime are left as they were on failure.
uint16_t DosQFileDateTime(HFILE hf, FDATE *pfdate, FTIME *pftime);
// Sets them (5701h). DOS writes them to the directory entry when the handle
// is closed, and keeps them even if the file was written through the handle
// before. => 0, kInvalidHandle, or kAccessDenied / kWriteProtected where the
// file may not be changed.
uint16_t DosSetFileDateTime(HFILE hf, FDATE fdate, FTIME ftime);

// Free space.

// Bytes free and in all on drive usDrive (36h). DOS counts at most 65535
// clusters of up to 32 KB, so a larger disk shows as just under 2 GB (and
// free space likewise). => 0, or kInvalidDrive for a drive that does not
// exist or cannot be read (DosQExtendedError tells which).
uint16_t DosQFreeSpace(uint16_t usDrive, uint32_t *pulFree, uint32_t *pulTotal);
// The same without DOS's 2 GB limit where DOS can tell more (7303h, DOS 7
// and later), else as DosQFreeSpace.
uint16_t DosQFreeSpace64(uint16_t usDrive, uint64_t *pullFree, uint64_t *pullTotal);

// True names and volume labels.

// The canonical full form of a path (60h): drive letter, colon, backslash,
// the current directory applied, "." and ".." taken out, upper case;
// "c:sub\..\x.txt" => "C:\X.TXT" with C:'s current directory the root. The
// path need not exist. pszBuffer receives at most kTrueNameSize bytes. => 0,
// kPathNotFound (a drive that does not exist too), or kFileNotFound for an
// empty path.
uint16_t DosQTrueName(const char *pszPath, char *pszBuffer);
// Sets the volume label of drive usDrive to pszLabel (up to 11 characters,
// ASCII letters upper-cased, bytes of the code page as given), replacing the
// old one; an empty or null label
// removes it. With extended FCBs, as DOS's own label command does. => 0,
// kInvalidParameter for a label DOS cannot take (too long, or a character DOS
// refuses), or the error DOS gives (kWriteProtected, kAccessDenied on a
// CD-ROM, kInvalidDrive, ...).
uint16_t DosSetVolumeLabel(uint16_t usDrive, const char *pszLabel);

// Handles and redirection.

// A second handle for the open file of hf (45h): both share the file
// pointer, and the file stays open until both are closed. => 0 with *phfNew,
// kInvalidHandle or kTooManyOpenFiles.
uint16_t DosDuplicateHandle(HFILE hf, HFILE *phfNew);
// hfTarget becomes a handle for the open file of hf (46h), after the file
// it had is closed: DosForceDuplicateHandle(file, 1) sends standard output
// to the file. => 0 or kInvalidHandle.
uint16_t DosForceDuplicateHandle(HFILE hf, HFILE hfTarget);
// The device information word of a handle (IOCTL 4400h): kHandleIsDevice
// set for a character device (with kDeviceConsoleInput,
// kDeviceConsoleOutput, kDeviceNull), clear for a file (its drive in the low
// six bits, 0 = A). => 0 or kInvalidHandle.
uint16_t DosQHandleInfo(HFILE hf, uint16_t *pusInfo);
// Whether handle hf goes to a file or a device other than the console, as
// "> FILE" or "| MORE" make standard output. => 0 or kInvalidHandle.
uint16_t DosQRedirected(HFILE hf, bool *pfRedirected);
const uint16_t kHandleIsDevice = 0x0080;
const uint16_t kDeviceConsoleInput = 0x0001;
const uint16_t kDeviceConsoleOutput = 0x0002;
const uint16_t kDeviceNull = 0x0004;

// The program's world.

// The DOS version (30h): 5.0 gives *pbMajor 5, *pbMinor 0. => 0.
uint16_t DosQVersion(uint8_t *pbMajor, uint8_t *pbMinor);

// The environment block DOS gave the program, one "NAME=value" string after
// another. DosScanEnvironment copies the string at *pusOffset (0 for the
// first) into pszBuffer (cbBuffer bytes, terminator included) and moves
// *pusOffset on to the next. => 0, kNoMoreFiles after the last string,
// kInvalidData when the string does not fit (*pusOffset still moves on).
uint16_t DosScanEnvironment(uint16_t *pusOffset, char *pszBuffer, uint16_t cbBuffer);
// The value of the first string whose name is pszName, compared without
// regard to ASCII case (DOS's SET upper-cases names): "path" finds PATH.
// => 0 with the value, kFileNotFound when no string has that name,
// kInvalidData when the value does not fit in cbValue bytes (pszValue then
// empty).
uint16_t DosQEnvironmentValue(const char *pszName, char *pszValue, uint16_t cbValue);
// The program's own full path, as DOS puts it after the environment strings
// (DOS 3 and later): "C:\TOOLS\FIND.COM". => 0, kFileNotFound when DOS gave
// none, kInvalidData when it does not fit in cbPath bytes.
uint16_t DosQProgramPath(char *pszPath, uint16_t cbPath);
// The command tail as typed after the program's name, its leading blank
// included and the carriage return left out: " /A/S *.TXT". pszTail
// receives at most kCommandTailSize bytes; *pcchTail (may be null) the count
// of characters. => 0.
uint16_t DosQCommandTail(char *pszTail, uint16_t *pcchTail);

} // namespace doskit

#endif
