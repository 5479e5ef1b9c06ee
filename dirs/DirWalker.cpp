// DirWalker: the depth-first walk, one walker and one search slot per level.
#include "dirs/DirWalker.h"

#include <new>

#include "dirs/JoinWithinRoom.h"
#include "platform/crt.h"

namespace {

bool IsDirectory(const DirEntry &entry) { return (entry.Attributes() & doskit::kAttrDirectory) != 0; }

bool IsDotEntry(const DirEntry &entry) { return entry.Name() == "." || entry.Name() == ".."; }

// Whether the entry's full path is its name joined to the directory walked.
// When memory runs out an entry's text may be left empty, and the path built
// from it names some other file or directory: the walk stops there, as at a
// directory it cannot read, rather than hand it to a hook or walk into it.
bool IsWhole(const DirEntry &entry, const STRING &directory)
{
    const PathName &name = entry.Name();
    const PathName &fullPath = entry.FullPath();
    INTEGER length = directory.Length();
    char last = length > 0 ? directory[static_cast<INTEGER>(length - 1)] : '\\';
    int separator = last == '\\' || last == '/' || last == ':' ? 0 : 1;
    return name.Text() != nullptr && fullPath.Text() != nullptr &&
           fullPath.Length() == length + separator + name.Length() &&
           strncmp(fullPath.Text(), directory.Text(), static_cast<size_t>(length)) == 0;
}

// A found entry always has a name.
bool IsWholeFound(const DirEntry &entry, const STRING &directory)
{
    return entry.Name().Length() > 0 && IsWhole(entry, directory);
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

inline bool DirWalker::SubdirectoryPass(const PathName &directory, const PathName &pattern,
                                        DirEntry &entry)
{
    bool result = true;
    do {
        if (!IsDirectory(entry) || IsDotEntry(entry))
            continue;
        entry.SetDirectory(directory);
        if (!IsWholeFound(entry, directory))
            return false;
        if (OnDirectory(entry, true)) {
            result = WalkChild(entry.FullPath(), pattern);
            OnDirectory(entry, false);
        }
        if (!result)
            return false;  // the search stays open until this walker ends it
    } while (FindNext(entry));
    // Subdirectories left unseen for want of memory are no end of the pass.
    return result && !RanOutOfMemory();
}

inline bool DirWalker::WalkChild(const PathName &subdirectory, const PathName &pattern)
{
    DirWalker *child;
    {
        // The child keeps its own copy of its path; this one goes before the
        // child's walk, so that a level holds its path once.
        int length = subdirectory.Length() + pattern.Length() + 1;
        PathName childPath(static_cast<INTEGER>(length));
        if (childPath.Capacity() <= length)
            return false;
        // Both parts hold no zero byte: the one is a found entry's path, the
        // other a split's part.
        if (!doskit::JoinWithinRoom(childPath, subdirectory, pattern))
            childPath.Merge(subdirectory, pattern);
        child = NewWalker(childPath, attributes, Context());
    }
    if (child == nullptr)
        return false;
    bool result = child->Walk(false, false);
    delete child;
    return result;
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

    // Only the start directory reports itself: its entry lives on the heap,
    // so that no level of a deep walk carries one on the stack.
    DirEntry *own = nullptr;
    if (reportOwnDirectory && callHook) {
        own = new (std::nothrow) DirEntry;
        if (own == nullptr)
            return false;
        own->SetDirectory(directory);
        if (!IsWhole(*own, directory)) {
            delete own;
            return false;
        }
        OnDirectory(*own, true);
    }

    // A pass that left entries unseen for want of memory ends the walk with
    // false, as a subdirectory that could not be walked does: the walk did
    // not see the whole tree.
    DirEntry found;
    bool result = false;
    bool lacking = false;
    if ((attributes & doskit::kDirectoriesOnly) == 0) {
        bool more = FindFirstIn(found, directory, false, false);
        // A search gives only entries whose texts are whole, joined to this
        // directory: one it could not make ends it, out of memory.
        for (; more; more = FindNext(found)) {
            if (IsDirectory(found))
                continue;
            result = OnFile(found);
            if (!result)
                break;  // the search stays open until the next FindFirst ends it
        }
        lacking = !more && RanOutOfMemory();
    }

    if (lacking)
        result = false;
    else if ((attributes & doskit::kWalkSubdirectories) != 0) {
        if (FindFirstIn(found, directory, true, true))
            result = SubdirectoryPass(directory, pattern, found);
        else if (RanOutOfMemory())
            result = false;
    }

    if (own != nullptr) {
        OnDirectory(*own, false);
        delete own;
    }
    return result;
}

bool DirWalker::WalkSubdirectories(const PathName &directory, const PathName &pattern,
                                   DirEntry &entry)
{
    return SubdirectoryPass(directory, pattern, entry);
}

bool DirWalker::WalkInto(const PathName &subdirectory, const PathName &pattern)
{
    return WalkChild(subdirectory, pattern);
}

bool DirWalker::OnDirectory(const DirEntry &, bool) { return true; }

bool DirWalker::OnFile(const DirEntry &) { return true; }

DirWalker *DirWalker::NewWalker(const PathName &childPath, uint16_t attributeWord,
                                void *walkContext)
{
    return new (std::nothrow) DirWalker(childPath, attributeWord, walkContext);
}
