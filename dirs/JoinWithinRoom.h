// Joining a directory and a name into a path that already has the room.
#ifndef DOSKIT_DIRS_JOINWITHINROOM_H
#define DOSKIT_DIRS_JOINWITHINROOM_H

#include "paths/PathName.h"

namespace doskit {

// Whether Merge puts a backslash between the directory and the name.
bool NeedsSeparator(const STRING &directory);

// out := what out.Merge(directory, name) gives, by three copies, when out
// already has the room, is neither of the two, and neither holds a zero byte
// (which Merge's appends would turn into blanks); a search fills one entry
// with one name after another. => false, with out untouched, otherwise.
bool JoinWithinRoom(PathName &out, const STRING &directory, const STRING &name);

} // namespace doskit

#endif
