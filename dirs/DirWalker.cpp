// DirWalker: the depth-first walk, one walker and one search slot per level.
#include "dirs/DirWalker.h"

#include <new>

#include "runtime/crt.h"

namespace {

const uint16_t kWalkSubdirectories = 0x0010;
const uint16_t kSkipFiles = 0x1000;
const uint16_t kDirectoryAttribute = 0x0010;

bool IsDirectory(const DirEntry &entry) { return (entry.Attributes() & kDirectoryAttribute) != 0; }

bool IsDotEntry(const DirEntry &entry) { return entry.Name() == "." || entry.Name() == ".."; }

// Whether the entry's full path is its name joined to the directory walked.
// Under memory exhaustion an entry may hold an empty text instead, and a path
// built from it would name some other directory.
bool NamesSubdirectoryOf(const DirEntry &entry, const STRING &directory)
{
    INTEGER length = directory.Length();
    char last = length > 0 ? directory[static_cast<INTEGER>(length - 1)] : '\\';
    int separator = last == '\\' || last == '/' || last == ':' ? 0 : 1;
    const PathName &fullPath = entry.FullPath();
    return entry.Name().Length() > 0 &&
           fullPath.Length() == length + separator + entry.Name().Length() &&
           strncmp(fullPath.Text(), directory.Text(), static_cast<size_t>(length)) == 0;
}

// Room for a path's parts: each part of a split is no longer than the path, so
// the split never has to grow them. False when that room cannot be had.
bool HaveRoomFor(const STRING &part, const STRING &whole)
{
    return part.Capacity() > whole.Length();
}

} // namespace

DirWalker::DirWalker(const STRING &walkPath, uint16_t attributeWord, void *walkContext)
    : DirSearch(walkPath, attributeWord)
{
    context = walkContext;
}

bool DirWalker::Walk(bool reportOwnDirectory, bool callHook)
{
    PathName directory(path.Length());
    PathName pattern(path.Length());
    // Without room for its path and its parts the directory cannot be walked,
    // as when it cannot be read.
    if (path.Text() == nullptr || !HaveRoomFor(directory, path) || !HaveRoomFor(pattern, path))
        return false;
    path.Split(directory, pattern);

    DirEntry own;
    DirEntry found;
    bool result = false;
    bool reportOwn = reportOwnDirectory && callHook;
    if (reportOwnDirectory) {
        own.SetDirectory(directory);
        if (reportOwn)
            OnDirectory(own, true);
    }

    if ((attributes & kSkipFiles) == 0) {
        for (bool more = FindFirst(found, false); more; more = FindNext(found)) {
            if (IsDirectory(found))
                continue;
            result = OnFile(found);
            if (!result)
                break;  // the search stays open until the next FindFirst ends it
        }
    }

    if ((attributes & kWalkSubdirectories) != 0 && FindFirst(found, true))
        result = WalkSubdirectories(directory, pattern, found);

    if (reportOwn)
        OnDirectory(own, false);
    return result;
}

bool DirWalker::WalkSubdirectories(const PathName &directory, const PathName &pattern,
                                   DirEntry &entry)
{
    bool result = true;
    do {
        if (!IsDirectory(entry) || IsDotEntry(entry))
            continue;
        entry.SetDirectory(directory);
        if (OnDirectory(entry, true)) {
            result = NamesSubdirectoryOf(entry, directory) && WalkInto(entry.FullPath(), pattern);
            OnDirectory(entry, false);
        }
        if (!result)
            return false;  // the search stays open until this walker ends it
    } while (FindNext(entry));
    return result;
}

bool DirWalker::WalkInto(const PathName &subdirectory, const PathName &pattern)
{
    PathName childPath(static_cast<INTEGER>(subdirectory.Length() + pattern.Length() + 1));
    if (childPath.Capacity() <= subdirectory.Length() + pattern.Length() + 1)
        return false;
    childPath.Merge(subdirectory, pattern);

    DirWalker *child = NewWalker(childPath, attributes, Context());
    if (child == nullptr)
        return false;
    bool result = child->Walk(false, false);
    delete child;
    return result;
}

bool DirWalker::OnDirectory(const DirEntry &, bool) { return true; }

bool DirWalker::OnFile(const DirEntry &) { return true; }

DirWalker *DirWalker::NewWalker(const PathName &childPath, uint16_t attributeWord,
                                void *walkContext)
{
    return new (std::nothrow) DirWalker(childPath, attributeWord, walkContext);
}
