// DirSearch: one directory search over the kernel calls' search slots.
#include "dirs/DirSearch.h"

#include "kernel/DosCalls.h"

namespace {

const HDIR kNoSearch = -1;
// Room for a whole path. A search path leaves room for "\*.*" after its
// directory part; DOS's own paths are far shorter.
const INTEGER kPathRoom = 255;
const INTEGER kLongestPath = kPathRoom - 4;

// A pattern search seeks files only; a whole-directory search seeks
// everything, directories included.
const uint16_t kPatternMask = 0xEFEF;          // clears 0x0010 and 0x1000
const uint16_t kWholeDirectoryMask = 0xF8FF;   // clears 0x0100, 0x0200 and 0x0400
const uint16_t kWholeDirectoryBits = 0x1000;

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

    char directoryText[kPathRoom + 1];
    char nameText[kPathRoom + 1];
    PathName directory(kPathRoom, directoryText);
    PathName name(kPathRoom, nameText);
    if (path.Text() != nullptr)
        path.Split(directory, name);
    entry.SetDirectory(directory);
    searchCount = 1;
    // A path whose copy got no room, or one too long for its pattern to be
    // built whole, is sought nowhere: a cut pattern would search elsewhere.
    if (path.Text() == nullptr || path.Length() > kLongestPath)
        return false;

    char patternText[kPathRoom + 1];
    PathName pattern(kPathRoom, patternText);
    uint16_t attributeWord;
    if (wholeDirectory) {
        char allText[4];
        PathName all(3, allText);
        all = "*.*";
        pattern.Merge(directory, all);
        attributeWord = static_cast<uint16_t>((attributes & kWholeDirectoryMask) | kWholeDirectoryBits);
    } else {
        pattern = path;
        attributeWord = static_cast<uint16_t>(attributes & kPatternMask);
    }

    uint16_t result = DosFindFirst(pattern.Text(), &findHandle, attributeWord, &findBuffer,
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
