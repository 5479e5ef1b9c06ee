// The one table that maps host errno values to DOS error numbers.
#ifndef DOSKIT_PLATFORM_HOSTED_POSIX_HOSTERRORS_H
#define DOSKIT_PLATFORM_HOSTED_POSIX_HOSTERRORS_H

#include "platform/DosContract.h"

#include <stdint.h>

namespace doskit {
namespace hosted {

// 0 is success; anything else is a DOS error number (platform/DosContract.h).
typedef uint16_t DosError;

const DosError kOk = 0;

// errno => DOS error: ENOENT => 2, ENOTDIR => 3, EMFILE => 4, EACCES => 5, ...
// Anything the table does not know is access denied.
DosError ErrorFromErrno(int error);

} // namespace hosted
} // namespace doskit

#endif
