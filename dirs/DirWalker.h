// DirWalker: a depth-first walk of a directory tree that reports each directory
// and file to overridable hooks.
#ifndef DOSKIT_DIRS_DIRWALKER_H
#define DOSKIT_DIRS_DIRWALKER_H

#include <stdint.h>

#include "dirs/DirSearch.h"

// Walks the directory of its path, such as "C:\DOS\*.EXE": first each file
// that matches the pattern (OnFile), then, with attribute bit
// kWalkSubdirectories (0x0010), each subdirectory (OnDirectory entering, the
// subdirectory's own walk on a walker from NewWalker, OnDirectory leaving).
// Bit kDirectoriesOnly (0x1000) skips the files; hidden (kAttrHidden) and
// system (kAttrSystem) files and subdirectories are seen only when asked for.
// Subdirectories are sought with "*.*" whatever the pattern.
//
// A derived class overrides the hooks and NewWalker, so that the walkers of
// subdirectories are of its class too; the context pointer, handed unchanged
// to every walker of the walk, is where they share their state.
//
// Each level holds one kernel search slot while it goes through its
// subdirectories. A level that gets no slot (a tree deeper than the 40 slots
// allow), or whose directory cannot be read, counts as a directory without
// entries.
class DirWalker : public DirSearch {
public:
    DirWalker(const STRING &path, uint16_t attributes, void *context);

    void *Context() const { return context; }

    // Walks the tree. The start directory is reported to OnDirectory, before
    // and after its contents, only when both arguments are true. => false when
    // a subdirectory's walk gave false, or, when there was no subdirectory
    // pass or its search found nothing, when the last OnFile gave false or no
    // file was reported at all; and always when memory ran out for something
    // the walk would have reported or gone into (the walk then stops there).
    bool Walk(bool reportOwnDirectory, bool callHook);
    // The subdirectory pass: entry holds the first result of a whole-directory
    // search that has just succeeded. => false as soon as a subdirectory's
    // walk gives false.
    bool WalkSubdirectories(const PathName &directory, const PathName &pattern,
                            DirEntry &entry);
    // Makes, walks and destroys the walker of "C:\DOS\SUB" with pattern
    // "*.EXE", that is of "C:\DOS\SUB\*.EXE". => its walk's result; false when
    // no walker could be made.
    bool WalkInto(const PathName &subdirectory, const PathName &pattern);

    // entering true before a subdirectory's walk, false after it; false when
    // entering skips that subdirectory. The result when leaving is not used.
    virtual bool OnDirectory(const DirEntry &entry, bool entering);
    // false ends the files of the current directory.
    virtual bool OnFile(const DirEntry &entry);
    // The walker of a subdirectory, on the heap; null when none can be made.
    virtual DirWalker *NewWalker(const PathName &path, uint16_t attributes, void *context);

private:
    // The bodies of WalkSubdirectories and WalkInto, built into Walk so that
    // each level of a walk costs one stack frame: a real-mode program's stack
    // is a few kilobytes.
    [[gnu::always_inline]] inline bool SubdirectoryPass(const PathName &directory,
                                                        const PathName &pattern, DirEntry &entry);
    [[gnu::always_inline]] inline bool WalkChild(const PathName &subdirectory,
                                                 const PathName &pattern);
};

#endif
