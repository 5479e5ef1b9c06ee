// Listing: the entries of one directory, read with one search and sorted by
// name, so that a utility prints them in the same order whatever order DOS
// keeps them in (DOS gives directory-slot order, DOSBox sorts its own way).
#ifndef DOSKIT_EXAMPLES_LISTING_H
#define DOSKIT_EXAMPLES_LISTING_H

#include <doskit.h>

#include <stdint.h>

struct ListedEntry {
    char name[13];        // "README.TXT"
    uint8_t attributes;   // kAttrHidden, kAttrDirectory, ...
    uint32_t size;
    FDATE date = {};
    FTIME time = {};
};

class Listing {
public:
    Listing() = default;
    ~Listing();
    Listing(const Listing &) = delete;
    Listing &operator=(const Listing &) = delete;

    // The files of directory ("C:\DOCS\", "C:", "" for the current one) that
    // match pattern ("*.TXT"), or, with subdirectories true, its
    // subdirectories without "." and "..". attributes kAttrHidden and
    // kAttrSystem add those entries. => 0, also when nothing matches, or
    // DOS's error: kPathNotFound, kInvalidDrive, kNotEnoughMemory...
    uint16_t Read(const char *directory, const char *pattern, uint16_t attributes,
                  bool subdirectories);

    // Every entry of directory in one search: its files into files, its
    // subdirectories into subdirectories. => as Read.
    static uint16_t ReadBoth(const char *directory, uint16_t attributes, Listing &files,
                             Listing &subdirectories);

    INTEGER Count() const { return count; }
    // In name order.
    const ListedEntry &operator[](INTEGER i) const { return *order[i]; }

private:
    // The search's entries: files into files (when not null), subdirectories
    // into subdirectories (when not null).
    static uint16_t Gather(DirSearch &search, bool wholeDirectory, Listing *files,
                           Listing *subdirectories);
    bool Add(const DirEntry &entry);
    // Makes the index in name order; false when there is no room for it.
    bool Sort();
    void Clear();

    // The entries are kept in blocks that never move, so that a listing
    // grows without a copy of all it holds: a .COM's heap of some 30 KB
    // could not hold the old and the new array of a large directory at once.
    struct Block;
    Block *blocks = nullptr;   // the newest first
    INTEGER used = 0;          // entries taken in the newest block
    INTEGER count = 0;
    const ListedEntry **order = nullptr;
};

#endif
