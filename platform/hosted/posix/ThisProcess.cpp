#include "platform/hosted/posix/ThisProcess.h"

#include <pthread.h>
#include <unistd.h>

namespace doskit {
namespace hosted {

namespace {

pid_t known = 0;

void InChild()
{
    known = 0;
}

} // namespace

pid_t ThisProcess()
{
    // Without the fork handler a remembered id could be a parent's: then
    // the host is asked every time.
    static bool forkHandled = pthread_atfork(nullptr, nullptr, InChild) == 0;
    if (!forkHandled)
        return getpid();
    if (known == 0)
        known = getpid();
    return known;
}

} // namespace hosted
} // namespace doskit
