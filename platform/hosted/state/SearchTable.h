// The searches find first has started, in a bounded table; when it is full
// the least recently used search that has ended is dropped, and only when
// none has ended the least recently used one. Programs start searches inside
// searches (a tree walk holds one per level), so an outer search that waits
// while hundreds of inner ones come and go must not be the one dropped. A
// find record names its search by slot and generation, so a record whose
// search was dropped, or that no find first filled, is recognised and never
// followed.
#ifndef DOSKIT_PLATFORM_HOSTED_STATE_SEARCHTABLE_H
#define DOSKIT_PLATFORM_HOSTED_STATE_SEARCHTABLE_H

#include "platform/hosted/view/DosPaths.h"
#include "platform/hosted/view/FolderView.h"

#include <memory>
#include <stdint.h>
#include <string>
#include <vector>

namespace doskit {
namespace hosted {

const uint16_t kSearchSlots = 128;

struct Search {
    OpenFolder folder;
    std::shared_ptr<FolderListing> listing;
    FcbPattern pattern;             // in the 11-character form, made ready to match unless anyName
    bool anyName = false;           // the pattern is "?" throughout, which every name matches
    bool dots = false;              // a subfolder's search for folders also meets "." and ".."
    uint8_t attributes = 0;         // the search attribute
    bool foldersOnly = false;       // the caller keeps only subfolders: files, and dots after the first entry, are left out
    bool ended = false;             // its last find next found no more files
    size_t resume = 0;              // the listing index the next entry is likely at
};

// Stores a search. => its slot and generation.
void AddSearch(Search &&search, uint16_t &slot, uint32_t &generation);
// => the search in `slot` if it still has `generation`, else null.
Search *FindSearch(uint16_t slot, uint32_t generation);
void ClearSearches();
// Drops the searches over a drive that is being unmapped or replaced: their
// records then give no more files.
void DropSearchesOn(const Drive *drive);

} // namespace hosted
} // namespace doskit

#endif
