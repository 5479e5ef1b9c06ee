#include "platform/hosted/posix/ThisProcess.h"

#include <pthread.h>
#include <unistd.h>

namespace doskit {
namespace hosted {

namespace {

pid_t known = 0;
uint32_t forks = 0;

void InParent()
{
    ++forks;
}

void InChild()
{
    known = 0;
}

bool ForkHandled()
{
    static bool handled = pthread_atfork(nullptr, InParent, InChild) == 0;
    return handled;
}

} // namespace

pid_t ThisProcess()
{
    // Without the fork handler a remembered id could be a parent's: then
    // the host is asked every time.
    if (!ForkHandled())
        return getpid();
    if (known == 0)
        known = getpid();
    return known;
}

uint32_t ForksMade()
{
    if (!ForkHandled())
        ++forks;
    return forks;
}

} // namespace hosted
} // namespace doskit
