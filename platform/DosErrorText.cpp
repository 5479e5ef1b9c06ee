// DOS's messages for its error numbers, as its command interpreter shows them.
#include "platform/DosContract.h"

namespace doskit {

namespace {

struct ErrorMessage {
    uint16_t error;
    const char *text;
};

const ErrorMessage kMessages[] = {
    {0, "No error"},
    {kInvalidFunction, "Invalid function"},
    {kFileNotFound, "File not found"},
    {kPathNotFound, "Path not found"},
    {kTooManyOpenFiles, "Too many open files"},
    {kAccessDenied, "Access denied"},
    {kInvalidHandle, "Invalid handle"},
    {kMemoryBlocksDestroyed, "Memory control blocks destroyed"},
    {kNotEnoughMemory, "Insufficient memory"},
    {kInvalidMemoryBlock, "Invalid memory block address"},
    {kInvalidEnvironment, "Invalid environment"},
    {kInvalidFormat, "Invalid format"},
    {kInvalidAccess, "Invalid access code"},
    {kInvalidData, "Invalid data"},
    {kInvalidDrive, "Invalid drive specification"},
    {kCurrentDirectory, "Attempt to remove current directory"},
    {kNotSameDevice, "Not same device"},
    {kNoMoreFiles, "No more files"},
    {kWriteProtected, "Write protect error"},
    {kUnknownUnit, "Invalid unit"},
    {kNotReady, "Not ready"},
    {kUnknownCommand, "Invalid device request"},
    {kDataError, "Data error"},
    {kBadRequestLength, "Invalid device request parameters"},
    {kSeekError, "Seek error"},
    {kUnknownMedia, "Invalid media type"},
    {kSectorNotFound, "Sector not found"},
    {kOutOfPaper, "Printer out of paper error"},
    {kWriteFault, "Write fault error"},
    {kReadFault, "Read fault error"},
    {kGeneralFailure, "General failure"},
    {kSharingViolation, "Sharing violation"},
    {kLockViolation, "Lock violation"},
    {kInvalidDiskChange, "Invalid disk change"},
    {kFcbUnavailable, "FCB unavailable"},
    {kSharingBufferExceeded, "Sharing buffer exceeded"},
    {kCodePageMismatch, "Code page mismatch"},
    {kOutOfInput, "Out of input"},
    {kHandleDiskFull, "Insufficient disk space"},
    {kNetworkNotSupported, "Network request not supported"},
    {kRemoteNotListening, "Remote computer not listening"},
    {kDuplicateNetworkName, "Duplicate name on network"},
    {kNetworkPathNotFound, "Network path not found"},
    {kNetworkBusy, "Network busy"},
    {kNetworkDeviceGone, "Network device no longer exists"},
    {kNetworkCommandLimit, "Network BIOS command limit exceeded"},
    {kNetworkAdapterError, "Network adapter hardware error"},
    {kBadNetworkResponse, "Incorrect response from network"},
    {kUnexpectedNetworkError, "Unexpected network error"},
    {kIncompatibleRemoteAdapter, "Incompatible remote adapter"},
    {kPrintQueueFull, "Print queue full"},
    {kNoPrintSpace, "Not enough space for print file"},
    {kPrintFileDeleted, "Print file was deleted"},
    {kNetworkNameDeleted, "Network name was deleted"},
    {kNetworkAccessDenied, "Network access denied"},
    {kBadNetworkDeviceType, "Network device type incorrect"},
    {kNetworkNameNotFound, "Network name not found"},
    {kNetworkNameLimit, "Network name limit exceeded"},
    {kNetworkSessionLimit, "Network BIOS session limit exceeded"},
    {kSharingPaused, "Temporarily paused"},
    {kNetworkRequestRefused, "Network request not accepted"},
    {kRedirectionPaused, "Print or disk redirection is paused"},
    {kFileExists, "File exists"},
    {kCannotMake, "Cannot make directory entry"},
    {kFailOnInt24, "Fail on INT 24"},
    {kTooManyRedirections, "Too many redirections"},
    {kDuplicateRedirection, "Duplicate redirection"},
    {kInvalidPassword, "Invalid password"},
    {kInvalidParameter, "Invalid parameter"},
    {kNetworkDataFault, "Network data fault"},
};

} // namespace

const char *DosErrorText(uint16_t error)
{
    for (const ErrorMessage &message : kMessages)
        if (message.error == error)
            return message.text;
    return "Unknown error";
}

} // namespace doskit
