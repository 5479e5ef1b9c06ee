// What the hosted DOS keeps of errors: the extended error of the last
// service that failed (as 59h reads it), and whether the program has put in
// a critical-error handler that answers "fail". The hosted DOS never
// prompts: a critical error (a removable drive without its disk) gives the
// call 83 while that handler is in, and the error itself otherwise; the
// extended error is the error itself either way, as on DOS.
#ifndef DOSKIT_PLATFORM_HOSTED_STATE_ERRORSTATE_H
#define DOSKIT_PLATFORM_HOSTED_STATE_ERRORSTATE_H

#include "platform/hosted/posix/HostErrors.h"

#include <stdint.h>

namespace doskit {
namespace hosted {

// DOS's class, suggested action and place of an error: kNotReady => class
// 5 (hardware), action 7 (retry after the user acts), locus 2 (a disk).
struct ErrorDetails {
    uint8_t errorClass;
    uint8_t action;
    uint8_t locus;
};
ErrorDetails DetailsOf(DosError error);

// Before each service: no critical error met yet.
void BeginService();
// A service failed with `returned` (carry set, or AL FFh from an FCB
// service): it becomes the extended error, unless the service met a critical
// error, whose own error it is. => `returned`.
DosError RecordFailure(DosError returned);
DosError LastExtendedError();

// A critical error met by a service => what the service gives (see above).
DosError CriticalError(DosError error);
void SetFailHandlerIn(bool in);
bool FailHandlerIn();

void ResetErrorState();

} // namespace hosted
} // namespace doskit

#endif
