// DirSearch and DirEntry: one directory search through the kernel calls and the
// entries it yields; the comparisons of packed dates and times.
#ifndef DOSKIT_DIRS_DIRSEARCH_H
#define DOSKIT_DIRS_DIRSEARCH_H

#include <stdint.h>

#include "kernel/DosTypes.h"
#include "paths/PathName.h"
#include "platform/DosContract.h"

namespace doskit {

// Bits of the attribute word of DirSearch and DirWalker above DOS's
// attribute byte (which holds kAttrHidden, kAttrSystem, ...).
// DirWalker: walk into subdirectories (the bit of kAttrDirectory).
const uint16_t kWalkSubdirectories = 0x0010;
// DirWalker: report directories only, no files.
const uint16_t kDirectoriesOnly = 0x1000;

} // namespace doskit

// Packed dates and times compared field by field, most significant first.
// Each gives 1 or 0.
INTEGER operator==(FDATE a, FDATE b);
INTEGER operator>(FDATE a, FDATE b);   // 1 when a is strictly later than b
INTEGER operator==(FTIME a, FTIME b);
INTEGER operator>(FTIME a, FTIME b);   // 1 when a is strictly later than b

// One entry of a search: its name, the directory it was sought in, the two
// joined, its last-write date and time, and the find data it was filled from.
// The find data belongs to the search, so the accessors that read it show the
// search's latest result, and an entry that uses them must not outlive it.
// Each of the three texts is either right or, when it could not get room,
// empty.
class DirEntry {
public:
    DirEntry();

    // From a found record: "FIND.EXE" in directory "C:\DOS\" => full path
    // "C:\DOS\FIND.EXE". A null record empties the name and unsets the rest.
    void Fill(const FILEFINDBUF *record);
    // Takes the record's find data, date and time; the texts stay as they are.
    void Attach(const FILEFINDBUF *record);
    // Each rebuilds the full path: directory "C:\DOS" and name "SUB" =>
    // "C:\DOS\SUB"; an empty directory => the name alone.
    void SetDirectory(const STRING &directory);
    void SetName(const STRING &name);

    const PathName &Name() const { return name; }
    const PathName &FullPath() const { return fullPath; }
    const FDATE &Date() const { return date; }
    const FTIME &Time() const { return time; }

    // From the find data; all 0 for an entry that has none.
    uint16_t Attributes() const;
    uint32_t Size() const;
    uint32_t AllocatedSize() const;
    uint16_t WriteDate() const;
    uint16_t WriteTime() const;

private:
    friend class DirSearch;

    void RebuildFullPath();
    // Whether the entry holds the record's name, ended within its room, and
    // the full path joined from it (and, when given, from that directory).
    bool Holds(const FILEFINDBUF &record, const PathName *sought) const;

    const FILEFINDBUF *findData;
    PathName name;
    PathName directory;   // without a buffer until a directory is set
    PathName fullPath;
    // Where the name starts in the full path, whose text before it is the
    // directory as joined; -1 when the full path is to be joined anew.
    INTEGER nameAt;
    FDATE date;
    FTIME time;
    // The directory's and the name's texts hold no zero byte.
    bool directoryPlain;
    bool namePlain;
};

// One directory search over a path whose last component is a name pattern,
// such as "C:\DOS\*.EXE". It holds one kernel search slot while a search is
// open and gives it back when the search is exhausted, fails, is replaced by
// the next FindFirst, or the object is destroyed. Searches hand their slots
// back in the reverse order of their start, so several DirSearch objects open
// at once are ended latest first.
class DirSearch {
public:
    // attributes: the DOS entry attributes sought (kAttrHidden and
    // kAttrSystem entries are found only when asked for). A pattern search
    // drops 0x0010 and 0x1000; a whole-directory search keeps 0x0010, drops
    // 0x0100, 0x0200 and 0x0400 and adds 0x1000. Only the low byte reaches DOS.
    DirSearch(const STRING &path, uint16_t attributes);
    virtual ~DirSearch();

    DirSearch(const DirSearch &) = delete;
    DirSearch &operator=(const DirSearch &) = delete;

    // Ends an open search, then starts one and fills the entry with its first
    // result. Whole directory false: "C:\DOS\*.EXE", files only; true: every
    // entry of "C:\DOS\*.*", directories included. The entry's directory is
    // set to the path's directory part even when nothing is found.
    bool FindFirst(DirEntry &entry, bool wholeDirectory);
    // The next result of the open search; false, without a kernel call, when
    // none is open. The end of the entries and an error both end the search.
    bool FindNext(DirEntry &entry);
    // True when the last FindFirst or FindNext gave false because memory ran
    // out: for the pattern, for the entry's texts (an entry was found but its
    // name or path could not be made, so it is not given), or in DOS (error
    // 8). Such a search is ended like any other that gives false.
    bool RanOutOfMemory() const { return memoryRanOut; }

    // Why the last FindFirst or FindNext gave what it gave: 0 after a find,
    // else DOS's error. FindFirst: kPathNotFound for a directory that does not
    // exist, kInvalidDrive for a drive that does not, kNoMoreFiles (on DOS as
    // on the host) when the directory holds nothing that matches, which DOS's
    // own commands report as "File not found". kNotEnoughMemory whenever
    // RanOutOfMemory is true. FindNext: kNoMoreFiles after the last entry; a
    // FindNext with no search open changes nothing. 0 until the first search.
    uint16_t LastError() const { return lastError; }

protected:
    void EndSearch();
    // As FindFirst(entry, true), for a caller that keeps only the
    // subdirectories found: a DOS that can tell the files before it looks at
    // them (the hosted one) leaves them out, and "." and ".." after the
    // first entry (which stays, so that whether anything is found is as on
    // DOS); real DOS still gives them.
    bool FindFirstDirectories(DirEntry &entry);
    // As FindFirst (directoriesOnly false) or FindFirstDirectories (both
    // true), for a caller that has split the path already: `directory` is
    // its directory part as PathName::Split gives it.
    bool FindFirstIn(DirEntry &entry, const PathName &directory, bool wholeDirectory,
                     bool directoriesOnly);
    // Runs the find first of the pattern and fills the entry from it.
    bool Start(const char *pattern, uint16_t attributeWord, DirEntry &entry,
               const PathName &directory, bool directoriesOnly = false);
    // Fills the entry from the find buffer: false, with the search ended,
    // when its texts could not be made whole.
    bool Deliver(DirEntry &entry, const PathName *directory);

    HDIR findHandle;
    uint16_t searchCount;
    FILEFINDBUF findBuffer;
    void *context;
    uint16_t attributes;
    PathName path;
    bool memoryRanOut;
    uint16_t lastError;

private:
    bool First(DirEntry &entry, bool wholeDirectory, bool directoriesOnly);
};

#endif
