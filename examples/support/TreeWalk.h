// TreeWalk: a depth-first walk of a directory tree in name order. Each
// directory gives its files (those matching the pattern) and its
// subdirectories as sorted listings, then each subdirectory is walked in
// turn. A directory that cannot be read is reported and the walk goes on
// with the rest of the tree.
#ifndef DOSKIT_EXAMPLES_TREEWALK_H
#define DOSKIT_EXAMPLES_TREEWALK_H

#include <stdint.h>

#include "Listing.h"

class TreeWalk {
public:
    // attributes: kAttrHidden | kAttrSystem to see those files and
    // directories too.
    TreeWalk(uint16_t attributes, bool subdirectories)
        : attributes(attributes), subdirectories(subdirectories) {}
    virtual ~TreeWalk() = default;

    // Walks from directory ("C:\DOCS\", ending in a backslash) with the
    // file pattern ("*.TXT"), or with none (null) to see directories only.
    // => false when the start directory could not be read (reported like
    // any other).
    bool Walk(const char *directory, const char *pattern);
    // How many directories could not be read.
    uint32_t Unreadable() const { return unreadable; }

protected:
    // A directory's files; subdirectories is how many it has (0 without a
    // walk into subdirectories). depth is 0 for the start directory.
    virtual void OnFiles(const char *directory, const Listing &files, INTEGER subdirectories,
                         INTEGER depth);
    // Before and after the walk of a subdirectory, whose path is in
    // directory ("C:\DOCS\SUB\"); last: it is the last of its parent's.
    virtual void OnEnter(const char *directory, const ListedEntry &entry, INTEGER depth, bool last);
    virtual void OnLeave(const char *directory, const ListedEntry &entry, INTEGER depth);
    // Prints "Path not found - C:\DOCS\SUB" on standard error.
    virtual void OnUnreadable(const char *directory, uint16_t error);
    // Asked after each directory's files: true ends the walk there (a
    // utility stopped by Ctrl-C).
    virtual bool Stopping() { return false; }

private:
    bool WalkLevel(INTEGER depth);

    uint16_t attributes;
    bool subdirectories;
    const char *pattern = nullptr;
    uint32_t unreadable = 0;
    // The directory being walked; DOS paths are far shorter.
    char path[260] = {};
    size_t pathLength = 0;
};

#endif
