// DirSearch: one directory search over the kernel calls' search slots.
#include "dirs/DirSearch.h"

#include "dirs/JoinWithinRoom.h"
#include "kernel/DosCalls.h"
#include "kernel/FolderSearch.h"
#include "platform/crt.h"

namespace {

const HDIR kNoSearch = doskit::kNoSearchHandle;
// A pattern search seeks files only; a whole-directory search seeks
// everything, directories included.
const uint16_t kPatternMask =
    static_cast<uint16_t>(~(doskit::kAttrDirectory | doskit::kDirectoriesOnly));
const uint16_t kWholeDirectoryMask = 0xF8FF;   // clears 0x0100, 0x0200 and 0x0400
const uint16_t kWholeDirectoryBits = doskit::kDirectoriesOnly;
// "*.*", the pattern of a whole-directory search.
const INTEGER kAllLength = 3;

const char *TextOrEmpty(const STRING &s) { return s.Text() == nullptr ? "" : s.Text(); }

// DOS's find first answers kPathNotFound for a drive that does not exist as
// for a directory that does not (and some DOSes kNoMoreFiles for "Q:\", whose
// name is empty); the drive query tells a missing drive from the rest.
uint16_t RefinedError(uint16_t error, const PathName &pattern)
{
    bool notFound = error == doskit::kPathNotFound || error == doskit::kFileNotFound ||
                    error == doskit::kNoMoreFiles;
    if (!notFound || pattern.Length() < 2 || pattern.Text()[1] != ':')
        return error;
    INTEGER drive = pattern.DriveNumber();
    bool remote;
    bool known = drive >= 1 && drive <= 26 &&
                 doskit::DosQDriveRemote(static_cast<uint16_t>(drive), &remote) != doskit::kInvalidDrive;
    return known ? error : doskit::kInvalidDrive;
}

} // namespace

DirSearch::DirSearch(const STRING &searchPath, uint16_t attributeWord)
    : findHandle(kNoSearch), searchCount(1), findBuffer(), context(nullptr),
      attributes(attributeWord), path(TextOrEmpty(searchPath)), memoryRanOut(false),
      lastError(0)
{
}

DirSearch::~DirSearch() { EndSearch(); }

void DirSearch::EndSearch()
{
    if (findHandle != kNoSearch)
        DosFindClose(findHandle);
    findHandle = kNoSearch;
}

bool DirSearch::FindFirst(DirEntry &entry, bool wholeDirectory)
{
    return First(entry, wholeDirectory, false);
}

bool DirSearch::FindFirstDirectories(DirEntry &entry)
{
    return First(entry, true, true);
}

bool DirSearch::First(DirEntry &entry, bool wholeDirectory, bool directoriesOnly)
{
    EndSearch();
    memoryRanOut = false;

    // The parts of a path are no longer than the path: made with that room,
    // the split never has to grow them, and without it nothing is sought.
    PathName directory(path.Length());
    PathName name(path.Length());
    bool room = path.Text() != nullptr && directory.Text() != nullptr && name.Text() != nullptr;
    if (!room) {
        entry.SetDirectory(directory);
        searchCount = 1;
        memoryRanOut = true;
        lastError = doskit::kNotEnoughMemory;
        return false;
    }
    path.Split(directory, name);
    return FindFirstIn(entry, directory, wholeDirectory, directoriesOnly);
}

bool DirSearch::FindFirstIn(DirEntry &entry, const PathName &directory, bool wholeDirectory,
                            bool directoriesOnly)
{
    EndSearch();
    memoryRanOut = false;
    entry.SetDirectory(directory);
    searchCount = 1;
    if (!wholeDirectory)
        return Start(path.Text(), static_cast<uint16_t>(attributes & kPatternMask), entry, directory);

    PathName pattern(static_cast<INTEGER>(directory.Length() + kAllLength + 1));
    if (pattern.Text() == nullptr) {
        memoryRanOut = true;
        lastError = doskit::kNotEnoughMemory;
        return false;
    }
    // The directory comes from a split, which leaves no zero byte in it.
    char allText[kAllLength + 1];
    PathName all(kAllLength, allText);
    all = "*.*";
    if (!doskit::JoinWithinRoom(pattern, directory, all))
        pattern.Merge(directory, all);
    return Start(pattern.Text(),
                 static_cast<uint16_t>((attributes & kWholeDirectoryMask) | kWholeDirectoryBits),
                 entry, directory, directoriesOnly);
}

bool DirSearch::Start(const char *pattern, uint16_t attributeWord, DirEntry &entry,
                      const PathName &directory, bool directoriesOnly)
{
    uint16_t result =
        directoriesOnly
            ? doskit::kernel::FindFirstFolders(pattern, &findHandle, attributeWord, &findBuffer)
            : DosFindFirst(pattern, &findHandle, attributeWord, &findBuffer, sizeof findBuffer,
                           &searchCount, 0);
    if (result != 0) {
        // Every find first, failed or not, is matched by one close: a failed
        // search holds a slot too, and one that found every slot taken (its
        // handle is then -1) must still be closed before the searches below it.
        DosFindClose(findHandle);
        findHandle = kNoSearch;
        memoryRanOut = result == doskit::kNotEnoughMemory;
        lastError = RefinedError(result, path);
        return false;
    }
    lastError = 0;
    return Deliver(entry, &directory);
}

bool DirSearch::Deliver(DirEntry &entry, const PathName *directory)
{
    entry.Fill(&findBuffer);
    if (entry.Holds(findBuffer, directory))
        return true;
    EndSearch();
    memoryRanOut = true;
    lastError = doskit::kNotEnoughMemory;
    return false;
}

bool DirSearch::FindNext(DirEntry &entry)
{
    memoryRanOut = false;
    if (findHandle == kNoSearch)
        return false;
    searchCount = 1;
    uint16_t result = DosFindNext(findHandle, &findBuffer, sizeof findBuffer, &searchCount);
    lastError = result;
    if (result != 0) {
        EndSearch();
        memoryRanOut = result == doskit::kNotEnoughMemory;
        return false;
    }
    return Deliver(entry, nullptr);
}
