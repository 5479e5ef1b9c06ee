// Joining a directory and a name into a path that already has the room.
#ifndef DOSKIT_DIRS_JOINWITHINROOM_H
#define DOSKIT_DIRS_JOINWITHINROOM_H

#include "paths/PathName.h"

namespace doskit {

// Whether Merge puts a backslash between the directory and the name.
inline bool NeedsSeparator(const STRING &directory)
{
    if (directory.Length() == 0)
        return false;
    char last = directory[static_cast<INTEGER>(directory.Length() - 1)];
    return last != '\\' && last != '/' && last != ':';
}

// out := what out.Merge(directory, name) gives, by three copies, when out
// already has the room, is neither of the two, and neither holds a zero byte
// (which Merge's appends would turn into blanks); a search fills one entry
// with one name after another. => false, with out untouched, otherwise.
inline bool JoinWithinRoom(PathName &out, const STRING &directory, const STRING &name)
{
    bool separator = NeedsSeparator(directory);
    int joined = directory.Length() + (separator ? 1 : 0) + name.Length();
    if (&out == &directory || &out == &name || joined >= out.Capacity())
        return false;
    out = directory;
    if (separator)
        out += '\\';
    out += name;
    return true;
}

} // namespace doskit

#endif
