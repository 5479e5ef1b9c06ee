// PathName's file operations: existence, rename, delete, and the process's
// number of file handles.
#include "kernel/DosCalls.h"
#include "paths/DriveOfPath.h"
#include "paths/PathName.h"

bool PathName::FileExists() const
{
    uint16_t attributes = 0;
    return DosQFileMode(doskit::KernelText(*this), &attributes, 0) == 0;
}

uint16_t PathName::RenameFile(const STRING &newName) const
{
    return DosMove(doskit::KernelText(*this), doskit::KernelText(newName), 0);
}

uint16_t PathName::DeleteFile() const
{
    return DosDelete(doskit::KernelText(*this), 0);
}

bool PathName::SetHandleCount(INTEGER handles)
{
    // DOS takes the count as an unsigned word; a negative count is no count.
    if (handles < 0)
        return false;
    return DosSetMaxFH(static_cast<uint16_t>(handles)) == 0;
}
