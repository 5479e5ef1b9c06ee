// What the drive and directory operations of PathName share: the path's text
// as the kernel takes it, and the drive the path names.
#ifndef DOSKIT_PATHS_DRIVEOFPATH_H
#define DOSKIT_PATHS_DRIVEOFPATH_H

#include "paths/PathName.h"

namespace doskit {

// The text of s as a zero-terminated text; a string without a buffer is "".
inline const char *KernelText(const STRING &s)
{
    return s.Text() != nullptr ? s.Text() : "";
}

// The drive number of the path's first character (1 = A), or 0 when the path
// names no drive: it is empty, or its first character gives a number below 1.
// "C:\DOS" => 3; "" => 0; "@:" => 0 (the kernel would take 0 as the current
// drive and answer for a drive the path does not name).
inline INTEGER DriveOfPath(const PathName &path)
{
    if (path.Length() == 0)
        return 0;
    INTEGER number = path.DriveNumber();
    return number >= 1 ? number : 0;
}

} // namespace doskit

#endif
