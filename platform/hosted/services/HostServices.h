// The hosted DOS's services, one per seam function, with the seam's
// signatures. platform/hosted/services.cpp calls them behind its guard.
#ifndef DOSKIT_PLATFORM_HOSTED_SERVICES_HOSTSERVICES_H
#define DOSKIT_PLATFORM_HOSTED_SERVICES_HOSTSERVICES_H

#include "platform/platform.h"

namespace doskit {
namespace hosted {

using dos::Registers;

// Drives and directories (DriveServices.cpp).
Registers SelectDisk(uint8_t drive);
Registers CurrentDisk();
Registers ChangeDirectory(const char *path);
Registers GetCurrentDirectory(uint8_t drive, char *buffer);
Registers IoctlIsRemovable(uint8_t drive);
Registers IoctlIsRemote(uint8_t drive);
Registers CdromInstalled();
Registers CdromDriveCheck(uint16_t drive);

// The country settings (CountryServices.cpp).
Registers GetCountryInfo(dos::CountryRecord *record);

// Files by handle (FileServices.cpp).
Registers ExtendedOpen(const char *path, uint16_t mode, uint16_t attributes, uint16_t action);
Registers CloseHandle(uint16_t handle);
Registers ReadHandle(uint16_t handle, void *buffer, uint16_t count);
Registers WriteHandle(uint16_t handle, const void *buffer, uint16_t count);
Registers MoveFilePointer(uint16_t handle, uint8_t method, int32_t distance);
Registers GetFileDateTime(uint16_t handle);
Registers LockRange(uint16_t handle, bool unlock, uint32_t offset, uint32_t length);
Registers SetHandleCount(uint16_t count);
Registers CommitFile(uint16_t handle);

// Files and folders by name (NameServices.cpp).
Registers MakeDirectory(const char *path);
Registers RemoveDirectory(const char *path);
Registers DeleteFile(const char *path);
Registers Rename(const char *oldPath, const char *newPath);
Registers SetAttributes(const char *path, uint16_t attributes);

// Searches (FindServices.cpp).
Registers SetTransferAddress(void *address);
Registers FindFirst(const char *pattern, uint16_t attributes);
Registers FindNext();
void ForgetSearches();

// Errors, critical errors and breaks (ErrorServices.cpp).
Registers GetExtendedError();
Registers HookCriticalErrors(bool hook);
Registers HookBreak(bool hook);
Registers TakeBreak();
Registers GetBreakCheck();
Registers SetBreakCheck(bool on);
void ResetBreakState();

// Handles beyond reading and writing (HandleServices.cpp).
Registers SetFileDateTime(uint16_t handle, uint16_t time, uint16_t date);
Registers DuplicateHandle(uint16_t handle);
Registers ForceDuplicateHandle(uint16_t handle, uint16_t target);
Registers IoctlDeviceInfo(uint16_t handle);

// Free space (SpaceServices.cpp).
Registers GetFreeSpace(uint8_t drive);
Registers GetExtendedFreeSpace(const char *root, dos::ExtendedFreeSpace *space);

// True names and volume labels (VolumeServices.cpp).
Registers TrueName(const char *path, char *buffer);
Registers FcbClose(dos::ExtendedFcb *fcb);
Registers FcbDelete(dos::ExtendedFcb *fcb);
Registers FcbCreate(dos::ExtendedFcb *fcb);

// The program's world (ProcessServices.cpp).
Registers GetDosVersion();
Registers ReadEnvironment(uint16_t offset, char *buffer, uint16_t count);
Registers ReadCommandTail(char *buffer);
void SetDosVersionNow(uint8_t major, uint8_t minor);
void ResetDosVersion();
void SetArgumentsNow(int count, const char *const *arguments);

} // namespace hosted
} // namespace doskit

#endif
