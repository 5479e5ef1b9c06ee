/*
 * Reads a directory's entries through a DirSearch and keeps them sorted by name. Read and ReadBoth
 * empty the listings, build the search path and leave the rest to Gather, which copies each entry
 * with Add and, once the search has ended well, calls Sort. Sort builds the array of pointers that
 * indexing goes through, so a listing whose read failed must not be indexed, even if its count is
 * not zero.
 */
#include "Listing.h"

#include <new>
#include <stdlib.h>
#include <string.h>

namespace {

// The elements sorted are pointers to entries, so qsort passes pointers to those pointers.
int ByName(const void *a, const void *b)
{
    return strcmp((*static_cast<const ListedEntry *const *>(a))->name,
                  (*static_cast<const ListedEntry *const *>(b))->name);
}

bool IsDotEntry(const char *name)
{
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

} // namespace

struct Listing::Block {
    static const INTEGER kEntries = 32;
    Block *next = nullptr;
    ListedEntry entries[kEntries];
};

Listing::~Listing() { Clear(); }

// order points into the blocks, so both go together, and any reference got by indexing ends here.
void Listing::Clear()
{
    while (blocks != nullptr) {
        Block *next = blocks->next;
        delete blocks;
        blocks = next;
    }
    free(order);
    order = nullptr;
    used = 0;
    count = 0;
}

bool Listing::Add(const DirEntry &entry)
{
    // A full listing is refused like a failed allocation, and Gather gives kNotEnoughMemory for
    // both.
    if (count == 32767)
        return false;
    if (blocks == nullptr || used == Block::kEntries) {
        Block *block = new (std::nothrow) Block;
        if (block == nullptr)
            return false;
        block->next = blocks;
        blocks = block;
        used = 0;
    }
    ListedEntry &listed = blocks->entries[used++];
    ++count;
    const char *name = entry.Name().Text();
    size_t length = strlen(name);
    if (length >= sizeof listed.name)
        length = sizeof listed.name - 1;
    memcpy(listed.name, name, length);
    listed.name[length] = 0;
    listed.attributes = static_cast<uint8_t>(entry.Attributes());
    listed.size = entry.Size();
    listed.date = entry.Date();
    listed.time = entry.Time();
    return true;
}

bool Listing::Sort()
{
    // An empty listing gets no index; malloc of 0 bytes may give null, which would pass for a
    // failure.
    if (count == 0)
        return true;
    order = static_cast<const ListedEntry **>(malloc(static_cast<size_t>(count) * sizeof *order));
    if (order == nullptr)
        return false;
    INTEGER at = 0;
    // Only the newest block, first in the chain, can be partly filled. With 70 entries the blocks
    // hold 6, 32 and 32.
    INTEGER inBlock = used;
    for (const Block *block = blocks; block != nullptr; block = block->next) {
        for (INTEGER i = 0; i < inBlock; ++i)
            order[at++] = &block->entries[i];
        inBlock = Block::kEntries;
    }
    if (count > 1)
        qsort(order, static_cast<size_t>(count), sizeof *order, ByName);
    return true;
}

uint16_t Listing::Gather(DirSearch &search, bool wholeDirectory, Listing *files,
                         Listing *subdirectories)
{
    DirEntry entry;
    for (bool found = search.FindFirst(entry, wholeDirectory); found; found = search.FindNext(entry)) {
        bool isDirectory = (entry.Attributes() & doskit::kAttrDirectory) != 0;
        Listing *into = isDirectory ? subdirectories : files;
        // A null list means that the caller does not want that kind of entry.
        if (into == nullptr || IsDotEntry(entry.Name().Text()))
            continue;
        if (!into->Add(entry))
            return doskit::kNotEnoughMemory;
    }
    if (search.RanOutOfMemory())
        return doskit::kNotEnoughMemory;
    uint16_t error = search.LastError();
    // These two errors are how a search ends normally or finds nothing, so they count as success.
    if (error != 0 && error != doskit::kNoMoreFiles && error != doskit::kFileNotFound)
        return error;
    if ((files != nullptr && !files->Sort()) || (subdirectories != nullptr && !subdirectories->Sort()))
        return doskit::kNotEnoughMemory;
    return 0;
}

uint16_t Listing::Read(const char *directory, const char *pattern, uint16_t attributes,
                       bool subdirectories)
{
    Clear();
    PathName path(directory);
    // Subdirectories are read whatever their names, so pattern has no effect on them.
    path += subdirectories ? "*.*" : pattern;
    if (path.Text() == nullptr)
        return doskit::kNotEnoughMemory;
    if (!subdirectories) {
        DirSearch search(path, attributes);
        return Gather(search, false, this, nullptr);
    }
    DirSearch search(path, static_cast<uint16_t>(attributes | doskit::kAttrDirectory));
    return Gather(search, true, nullptr, this);
}

uint16_t Listing::ReadBoth(const char *directory, uint16_t attributes, Listing &files,
                           Listing &subdirectories)
{
    files.Clear();
    subdirectories.Clear();
    PathName path(directory);
    path += "*.*";
    if (path.Text() == nullptr)
        return doskit::kNotEnoughMemory;
    DirSearch search(path, static_cast<uint16_t>(attributes | doskit::kAttrDirectory));
    return Gather(search, true, &files, &subdirectories);
}
