// DirSearch: one directory search over the kernel calls' search slots.
#include "dirs/DirSearch.h"

#include "kernel/DosCalls.h"

namespace {

const HDIR kNoSearch = doskit::kNoSearchHandle;
// A pattern search seeks files only; a whole-directory search seeks
// everything, directories included.
const uint16_t kPatternMask =
    static_cast<uint16_t>(~(doskit::kAttrDirectory | doskit::kDirectoriesOnly));
const uint16_t kWholeDirectoryMask = 0xF8FF;   // clears 0x0100, 0x0200 and 0x0400
const uint16_t kWholeDirectoryBits = doskit::kDirectoriesOnly;

const char *TextOrEmpty(const STRING &s) { return s.Text() == nullptr ? "" : s.Text(); }

} // namespace

DirSearch::DirSearch(const STRING &searchPath, uint16_t attributeWord)
    : findHandle(kNoSearch), searchCount(1), findBuffer(), context(nullptr),
      attributes(attributeWord), path(TextOrEmpty(searchPath))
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
    EndSearch();

    // The parts of a path are no longer than the path: made with that room,
    // the split never has to grow them, and without it nothing is sought.
    PathName directory(path.Length());
    PathName name(path.Length());
    bool room = path.Text() != nullptr && directory.Text() != nullptr && name.Text() != nullptr;
    if (room)
        path.Split(directory, name);
    entry.SetDirectory(directory);
    searchCount = 1;
    if (!room)
        return false;
    if (!wholeDirectory)
        return Start(path.Text(), static_cast<uint16_t>(attributes & kPatternMask), entry);

    char allText[4];
    PathName all(3, allText);
    all = "*.*";
    PathName pattern(static_cast<INTEGER>(directory.Length() + all.Length() + 1));
    if (pattern.Text() == nullptr)
        return false;
    pattern.Merge(directory, all);
    return Start(pattern.Text(),
                 static_cast<uint16_t>((attributes & kWholeDirectoryMask) | kWholeDirectoryBits),
                 entry);
}

bool DirSearch::Start(const char *pattern, uint16_t attributeWord, DirEntry &entry)
{
    uint16_t result = DosFindFirst(pattern, &findHandle, attributeWord, &findBuffer,
                                   sizeof findBuffer, &searchCount, 0);
    if (result != 0) {
        // Every find first, failed or not, is matched by one close: a failed
        // search holds a slot too, and one that found every slot taken (its
        // handle is then -1) must still be closed before the searches below it.
        DosFindClose(findHandle);
        findHandle = kNoSearch;
        return false;
    }
    entry.Fill(&findBuffer);
    return true;
}

bool DirSearch::FindNext(DirEntry &entry)
{
    if (findHandle == kNoSearch)
        return false;
    searchCount = 1;
    if (DosFindNext(findHandle, &findBuffer, sizeof findBuffer, &searchCount) != 0) {
        EndSearch();
        return false;
    }
    entry.Fill(&findBuffer);
    return true;
}
