// DOS's error numbers and the one table that maps host errno values to them.
#ifndef DOSKIT_PLATFORM_HOSTED_DOSERRORS_H
#define DOSKIT_PLATFORM_HOSTED_DOSERRORS_H

#include <stdint.h>

namespace doskit {
namespace hosted {

// 0 is success; anything else is a DOS error number.
typedef uint16_t DosError;

const DosError kOk = 0;
const DosError kInvalidFunction = 1;
const DosError kFileNotFound = 2;
const DosError kPathNotFound = 3;
const DosError kTooManyOpenFiles = 4;
const DosError kAccessDenied = 5;
const DosError kInvalidHandle = 6;
const DosError kInsufficientMemory = 8;
const DosError kInvalidAccessCode = 12;
const DosError kInvalidDrive = 15;
const DosError kRemoveCurrentDirectory = 16;
const DosError kNotSameDevice = 17;
const DosError kNoMoreFiles = 18;
const DosError kWriteProtected = 19;
const DosError kGeneralFailure = 31;
const DosError kSharingViolation = 32;
const DosError kLockViolation = 33;
const DosError kDiskFull = 39;
const DosError kFileExists = 80;

// errno => DOS error: ENOENT => 2, ENOTDIR => 3, EMFILE => 4, EACCES => 5, ...
// Anything the table does not know is access denied.
DosError ErrorFromErrno(int error);

} // namespace hosted
} // namespace doskit

#endif
