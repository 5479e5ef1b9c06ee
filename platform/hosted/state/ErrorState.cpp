/*
 * Keeps the process-wide error state of the hosted DOS and derives class, action and locus from an
 * error code. A service starts with BeginService, may report a critical error through
 * CriticalError, and ends a failure with RecordFailure, which settles what LastExtendedError
 * reads. The pending critical error carries the real cause from one to the other, since the code
 * handed to the caller may be a different one.
 */
#include "platform/hosted/state/ErrorState.h"

namespace doskit {
namespace hosted {

namespace {

DosError lastError = kOk;
DosError pendingCritical = kOk;
bool failHandlerIn = false;

// Classes, actions and places as DOS numbers them.
enum : uint8_t {
    kOutOfResource = 1, kTemporary = 2, kAuthorization = 3, kHardware = 5, kApplication = 7,
    kNotFound = 8, kLocked = 10, kMedia = 11, kAlreadyExists = 12, kUnknownClass = 13,
};
enum : uint8_t { kRetry = 1, kDelayRetry = 2, kReenter = 3, kAbort = 4, kImmediateAbort = 5, kUserRetry = 7 };
enum : uint8_t { kUnknownLocus = 1, kBlockDevice = 2, kNetwork = 3, kSerialDevice = 4, kMemory = 5 };

struct Row {
    DosError error;
    ErrorDetails details;
};

// An error absent from these rows falls to the defaults at the end of DetailsOf.
const Row kRows[] = {
    {kInvalidFunction, {kApplication, kAbort, kUnknownLocus}},
    {kFileNotFound, {kNotFound, kReenter, kBlockDevice}},
    {kPathNotFound, {kNotFound, kReenter, kBlockDevice}},
    {kTooManyOpenFiles, {kOutOfResource, kAbort, kUnknownLocus}},
    {kAccessDenied, {kAuthorization, kReenter, kUnknownLocus}},
    {kInvalidHandle, {kApplication, kAbort, kUnknownLocus}},
    {kMemoryBlocksDestroyed, {kApplication, kImmediateAbort, kMemory}},
    {kNotEnoughMemory, {kOutOfResource, kAbort, kMemory}},
    {kInvalidMemoryBlock, {kApplication, kAbort, kMemory}},
    {kInvalidAccess, {kApplication, kAbort, kUnknownLocus}},
    {kInvalidDrive, {kNotFound, kReenter, kBlockDevice}},
    {kCurrentDirectory, {kAuthorization, kReenter, kBlockDevice}},
    {kNotSameDevice, {kUnknownClass, kReenter, kBlockDevice}},
    {kNoMoreFiles, {kNotFound, kReenter, kBlockDevice}},
    {kWriteProtected, {kMedia, kUserRetry, kBlockDevice}},
    {kNotReady, {kHardware, kUserRetry, kBlockDevice}},
    {kDataError, {kMedia, kAbort, kBlockDevice}},
    {kSeekError, {kMedia, kRetry, kBlockDevice}},
    {kSectorNotFound, {kMedia, kAbort, kBlockDevice}},
    {kOutOfPaper, {kTemporary, kUserRetry, kSerialDevice}},
    {kWriteFault, {kMedia, kAbort, kBlockDevice}},
    {kReadFault, {kMedia, kAbort, kBlockDevice}},
    {kSharingViolation, {kLocked, kDelayRetry, kBlockDevice}},
    {kLockViolation, {kLocked, kDelayRetry, kBlockDevice}},
    {kHandleDiskFull, {kOutOfResource, kAbort, kBlockDevice}},
    {kNetworkAccessDenied, {kAuthorization, kReenter, kNetwork}},
    {kFileExists, {kAlreadyExists, kReenter, kBlockDevice}},
    {kCannotMake, {kOutOfResource, kAbort, kBlockDevice}},
};

} // namespace

ErrorDetails DetailsOf(DosError error)
{
    for (const Row &row : kRows)
        if (row.error == error)
            return row.details;
    // Reached only without a row, so a network error listed above keeps its own class and action.
    // The test relies on the network codes being numerically contiguous.
    if (error >= kNetworkNotSupported && error <= kRedirectionPaused)
        return {kUnknownClass, kAbort, kNetwork};
    return {kUnknownClass, kAbort, kUnknownLocus};
}

void BeginService()
{
    // lastError stays, so a service that succeeds does not wipe the earlier extended error. A
    // critical error left by a service that never recorded a failure would otherwise be blamed for
    // the next one.
    pendingCritical = kOk;
}

DosError RecordFailure(DosError returned)
{
    // With the fail handler in, a drive that is not ready makes the service return 83, yet
    // kNotReady is stored here; without a pending error the returned code itself is stored.
    lastError = pendingCritical != kOk ? pendingCritical : returned;
    pendingCritical = kOk;
    return returned;
}

DosError LastExtendedError()
{
    return lastError;
}

DosError CriticalError(DosError error)
{
    // Stored before the answer is chosen, as kFailOnInt24 alone would lose the cause. A second
    // critical error in one service replaces the first.
    pendingCritical = error;
    return failHandlerIn ? kFailOnInt24 : error;
}

void SetFailHandlerIn(bool in)
{
    failHandlerIn = in;
}

bool FailHandlerIn()
{
    return failHandlerIn;
}

void ResetErrorState()
{
    lastError = kOk;
    pendingCritical = kOk;
    failHandlerIn = false;
}

} // namespace hosted
} // namespace doskit
