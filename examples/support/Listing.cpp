#include "Listing.h"

#include <stdlib.h>
#include <string.h>

namespace {

int ByName(const void *a, const void *b)
{
    return strcmp(static_cast<const ListedEntry *>(a)->name,
                  static_cast<const ListedEntry *>(b)->name);
}

bool IsDotEntry(const char *name)
{
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

} // namespace

Listing::~Listing() { free(entries); }

bool Listing::Add(const DirEntry &entry)
{
    if (count == room) {
        // Grows by half, within the INTEGER range a count is kept in.
        INTEGER more = room < 16 ? 16 : static_cast<INTEGER>(room / 2);
        if (room > 32767 - more)
            return false;
        void *grown = realloc(entries, static_cast<size_t>(room + more) * sizeof(ListedEntry));
        if (grown == nullptr)
            return false;
        entries = static_cast<ListedEntry *>(grown);
        room = static_cast<INTEGER>(room + more);
    }
    ListedEntry &listed = entries[count++];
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

void Listing::Sort()
{
    if (count > 1)
        qsort(entries, static_cast<size_t>(count), sizeof(ListedEntry), ByName);
}

uint16_t Listing::Gather(DirSearch &search, bool wholeDirectory, Listing *files,
                         Listing *subdirectories)
{
    DirEntry entry;
    for (bool found = search.FindFirst(entry, wholeDirectory); found; found = search.FindNext(entry)) {
        bool isDirectory = (entry.Attributes() & doskit::kAttrDirectory) != 0;
        Listing *into = isDirectory ? subdirectories : files;
        if (into == nullptr || IsDotEntry(entry.Name().Text()))
            continue;
        if (!into->Add(entry))
            return doskit::kNotEnoughMemory;
    }
    if (search.RanOutOfMemory())
        return doskit::kNotEnoughMemory;
    uint16_t error = search.LastError();
    if (error != 0 && error != doskit::kNoMoreFiles && error != doskit::kFileNotFound)
        return error;
    if (files != nullptr)
        files->Sort();
    if (subdirectories != nullptr)
        subdirectories->Sort();
    return 0;
}

uint16_t Listing::Read(const char *directory, const char *pattern, uint16_t attributes,
                       bool subdirectories)
{
    count = 0;
    PathName path(directory);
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
    files.count = 0;
    subdirectories.count = 0;
    PathName path(directory);
    path += "*.*";
    if (path.Text() == nullptr)
        return doskit::kNotEnoughMemory;
    DirSearch search(path, static_cast<uint16_t>(attributes | doskit::kAttrDirectory));
    return Gather(search, true, &files, &subdirectories);
}
