/*
 * Turns a path argument into a full, upper-case directory ending in a backslash and, for a search,
 * a file pattern beside it. Both resolvers finish in Absolute, which asks DOS for whatever drive
 * or current directory the argument leaves out. ResolveSearch first has to decide whether the
 * whole argument is a directory or its last part is a pattern. The display functions take the
 * finished directory and only measure or print it.
 */
#include "SearchPath.h"

#include <string.h>

namespace {

// Decides from the characters alone, without a disk call: "", "D:", "SUB\" and ".." can name
// nothing but a directory.
bool EndsInSeparator(const char *text)
{
    size_t length = strlen(text);
    return length == 0 || text[length - 1] == '\\' || text[length - 1] == '/' ||
           text[length - 1] == ':' || strcmp(text, ".") == 0 || strcmp(text, "..") == 0 ||
           (length >= 2 && (strcmp(text + length - 2, "\\.") == 0 || strcmp(text + length - 2, "\\..") == 0));
}

// "SUB" on C: in \DOCS => "C:\DOCS\SUB\"; "D:\X" => "D:\X\".
uint16_t Absolute(const char *given, PathName &directory)
{
    PathName drive(3);
    const char *rest = given;
    if (given[0] != 0 && given[1] == ':') {
        drive.SetDrive(given);
        rest = given + 2;
    } else if (!drive.CurrentDrive())
        return doskit::kInvalidDrive;
    directory = drive;
    // A relative rest hangs below the drive's own current directory: "D:X" with D: in \SRC gives
    // "D:\SRC\X\".
    if (rest[0] != '\\' && rest[0] != '/') {
        PathName current(64);
        if (!drive.CurrentDirectory(current))
            return doskit::kInvalidDrive;
        directory.AppendPath(current);
    }
    if (rest[0] != 0)
        directory.AppendPath(PathName(rest));
    // Length is tested first, so the last character is read only when there is one.
    if (directory.Length() == 0 || directory.Text()[directory.Length() - 1] != '\\')
        directory += '\\';
    directory.Upper();
    return directory.Text() == nullptr ? doskit::kNotEnoughMemory : 0;
}

// Whether path, without wildcards, names a directory: "C:\DOCS".
bool NamesDirectory(const char *path)
{
    if (strchr(path, '*') != nullptr || strchr(path, '?') != nullptr)
        return false;
    FILEFINDBUF found = {};
    HDIR handle = doskit::kNoSearchHandle;
    uint16_t count = 1;
    // Hidden and system directories must be found too; as the search also returns ordinary files,
    // the attribute found is tested afterwards.
    const uint16_t everything = doskit::kAttrDirectory | doskit::kAttrHidden | doskit::kAttrSystem;
    bool directory = DosFindFirst(path, &handle, everything, &found, sizeof found, &count, 0) == 0 &&
                     (found.attrFile & doskit::kAttrDirectory) != 0;
    DosFindClose(handle);
    return directory;
}

} // namespace

uint16_t ResolveSearch(const char *given, PathName &directory, PathName &pattern)
{
    // The spelling is tested first because a root such as "C:\" has no directory entry for a
    // search to find.
    if (EndsInSeparator(given) || NamesDirectory(given)) {
        pattern = "*.*";
        return Absolute(given, directory);
    }
    // Anything else is split, so a name that is no directory, such as "NOTES.TXT", becomes the
    // pattern.
    PathName path(given);
    PathName parent(path.Length());
    path.Split(parent, pattern);
    return Absolute(parent.Text() == nullptr ? "" : parent.Text(), directory);
}

uint16_t ResolveDirectory(const char *given, PathName &directory)
{
    return Absolute(given, directory);
}

size_t ShownLength(const char *directory)
{
    size_t length = strlen(directory);
    // "C:\" has length 3 and keeps it; "C:\DOCS\" has 8 and gives 7.
    bool root = length == 3 && directory[1] == ':';
    if (length > 1 && directory[length - 1] == '\\' && !root)
        --length;
    return length;
}

void PrintShown(const char *directory, FILE *stream)
{
    // Written by count, as no zero byte stands where the shown part ends.
    fwrite(directory, 1, ShownLength(directory), stream);
}
