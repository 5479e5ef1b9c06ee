// The process's id without a system call each time it is asked for: asked
// of the host once, and again in a child made by fork; and the number of
// children this process has made by fork, so that a descriptor opened since
// the last one is known to be the process's alone.
#ifndef DOSKIT_PLATFORM_HOSTED_POSIX_THISPROCESS_H
#define DOSKIT_PLATFORM_HOSTED_POSIX_THISPROCESS_H

#include <stdint.h>
#include <sys/types.h>

namespace doskit {
namespace hosted {

pid_t ThisProcess();

// Children made by fork so far (a child starts with its parent's count).
// Programs that start others through posix_spawn or system() hand them no
// open descriptor beyond the exec; without the fork handler every call
// gives a new number, as if a fork had just been made.
uint32_t ForksMade();

} // namespace hosted
} // namespace doskit

#endif
