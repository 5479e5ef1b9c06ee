// Host calls that a signal may interrupt before they do anything (EINTR):
// one place that calls them again.
#ifndef DOSKIT_PLATFORM_HOSTED_POSIX_INTERRUPTED_H
#define DOSKIT_PLATFORM_HOSTED_POSIX_INTERRUPTED_H

#include <errno.h>

namespace doskit {
namespace hosted {

// Runs call() until it gives something other than a failure with EINTR
// => that result: RetryInterrupted([&] { return read(fd, buffer, count); }).
template <typename Call>
auto RetryInterrupted(Call call) -> decltype(call())
{
    decltype(call()) result;
    do
        result = call();
    while (result < 0 && errno == EINTR);
    return result;
}

} // namespace hosted
} // namespace doskit

#endif
