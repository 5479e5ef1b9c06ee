// The process's id without a system call each time it is asked for: asked
// of the host once, and again in a child made by fork.
#ifndef DOSKIT_PLATFORM_HOSTED_POSIX_THISPROCESS_H
#define DOSKIT_PLATFORM_HOSTED_POSIX_THISPROCESS_H

#include <sys/types.h>

namespace doskit {
namespace hosted {

pid_t ThisProcess();

} // namespace hosted
} // namespace doskit

#endif
