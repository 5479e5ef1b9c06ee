/*
 * Walks a directory tree by recursion over one path buffer that every level shares. Each level
 * lists the directory now in the buffer, hands its files to OnFiles, then appends one subdirectory
 * name at a time, recurses between OnEnter and OnLeave, and cuts the path back. Derived classes
 * act through these virtual methods, and the path they receive is overwritten as the walk goes on.
 */
#include "TreeWalk.h"

#include <string.h>

#include "Messages.h"

bool TreeWalk::Walk(const char *directory, const char *filePattern)
{
    // Only the pointer is kept, so the pattern must stay valid until the walk ends.
    pattern = filePattern;
    pathLength = strlen(directory);
    if (pathLength >= sizeof path) {
        OnUnreadable(directory, doskit::kPathNotFound);
        return false;
    }
    memcpy(path, directory, pathLength + 1);
    return WalkLevel(0);
}

bool TreeWalk::WalkLevel(INTEGER depth)
{
    Listing directories;
    {
        // The inner block frees the file listing before the recursion; a level waiting on its
        // subdirectories holds only their names.
        Listing files;
        uint16_t error = 0;
        // Every entry at once when every file is wanted; else the files that
        // match, as DOS matches them, then the subdirectories.
        if (subdirectories && pattern != nullptr && strcmp(pattern, "*.*") == 0)
            error = Listing::ReadBoth(path, attributes, files, directories);
        else {
            if (pattern != nullptr)
                error = files.Read(path, pattern, attributes, false);
            if (error == 0 && subdirectories)
                error = directories.Read(path, "*.*", attributes, true);
        }
        // At depth 0 this makes Walk return false; deeper down the caller ignores the result and
        // goes on with the next subdirectory.
        if (error != 0) {
            OnUnreadable(path, error);
            return false;
        }
        OnFiles(path, files, directories.Count(), depth);
    }
    // Kept locally because the loop and the levels below overwrite pathLength.
    size_t parentLength = pathLength;
    for (INTEGER i = 0; i < directories.Count() && !Stopping(); ++i) {
        const ListedEntry &entry = directories[i];
        size_t nameLength = strlen(entry.name);
        // The 2 is for the backslash and the zero byte: after 250 characters a name of 8 just
        // fits, one of 9 is reported under its parent's path and passed over.
        if (parentLength + nameLength + 2 > sizeof path) {
            path[parentLength] = 0;
            OnUnreadable(path, doskit::kPathNotFound);
            continue;
        }
        memcpy(path + parentLength, entry.name, nameLength);
        path[parentLength + nameLength] = '\\';
        path[parentLength + nameLength + 1] = 0;
        pathLength = parentLength + nameLength + 1;
        bool last = i + 1 == directories.Count();
        OnEnter(path, entry, static_cast<INTEGER>(depth + 1), last);
        WalkLevel(static_cast<INTEGER>(depth + 1));
        OnLeave(path, entry, static_cast<INTEGER>(depth + 1));
        pathLength = parentLength;
        path[parentLength] = 0;
    }
    return true;
}

void TreeWalk::OnFiles(const char *, const Listing &, INTEGER, INTEGER) {}

void TreeWalk::OnEnter(const char *, const ListedEntry &, INTEGER, bool) {}

void TreeWalk::OnLeave(const char *, const ListedEntry &, INTEGER) {}

// The count is raised only here, so an override that does not call this method leaves Unreadable
// unchanged.
void TreeWalk::OnUnreadable(const char *directory, uint16_t error)
{
    ++unreadable;
    ReportPathError(error, directory);
}
