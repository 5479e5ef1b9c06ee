// DIRSIZE: the size and file count of every directory below a path, each
// with everything beneath it, as a tree or largest first. Sums are 64-bit,
// so trees over 4 GB add up right.
#include <doskit.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "support/Columns.h"
#include "support/CommandLine.h"
#include "support/Messages.h"
#include "support/SearchPath.h"
#include "support/TreeWalk.h"

namespace {

// How numbers, dates and times are written: DOS's country settings.
doskit::CountryInfo country;

const char kHelp[] =
    "Shows as a tree the bytes and files beneath every directory below a\n"
    "path, hidden and system files too.\n"
    "\n"
    "DIRSIZE [drive:][path] [/L]\n"
    "\n"
    "  path  the top (the current directory when left out)\n"
    "  /L    lists them largest first, with full paths\n"
    "\n"
    "ERRORLEVEL 0 done, 1 invalid switch, 3 a path could not be read.\n";

// Records name their parent by index, not by pointer, because the array holding them can move when
// it grows.
struct Directory {
    int32_t parent;      // -1 for the top
    INTEGER depth;
    char name[13];       // "" for the top
    uint64_t bytes;      // its own files and everything below
    uint64_t files;
};

// Builds the records while the walk runs. current is the index of the directory being read:
// OnEnter appends a record and moves current down to it, OnFiles adds to it, and OnLeave adds its
// sums to the parent and moves back up. Start must succeed before Walk, since OnFiles uses
// directories[current] unchecked.
class Sizer : public TreeWalk {
public:
    Sizer() : TreeWalk(doskit::kAttrHidden | doskit::kAttrSystem, true) {}
    ~Sizer() override { free(directories); }

    // Adds the top; false when out of memory.
    bool Start() { return Add(-1, 0, ""); }

    // Owned by the Sizer and freed by its destructor. A pointer or reference into it is good only
    // until the next Add.
    Directory *directories = nullptr;
    int32_t count = 0;
    bool outOfMemory = false;

protected:
    void OnFiles(const char *, const Listing &files, INTEGER, INTEGER) override
    {
        Directory &here = directories[current];
        for (INTEGER i = 0; i < files.Count(); ++i)
            here.bytes += files[i].size;
        here.files += static_cast<uint64_t>(files.Count());
    }

    // The new record is the last one, so its index is count - 1. When Add fails, current stays on
    // the enclosing directory.
    void OnEnter(const char *, const ListedEntry &entry, INTEGER depth, bool) override
    {
        if (Add(current, depth, entry.name))
            current = count - 1;
        else
            outOfMemory = true;
    }

    void OnLeave(const char *, const ListedEntry &, INTEGER) override
    {
        // A directory that got no record never moved current down, so moving up for it would climb
        // too far, in the end to the top's parent, -1.
        if (outOfMemory)
            return;
        const Directory &child = directories[current];
        current = child.parent;
        // The child's own subdirectories were added to it when they were left, so its sums are
        // complete here. A child of 300 bytes in 2 files turns a parent's 500 in 3 into 800 in 5.
        directories[current].bytes += child.bytes;
        directories[current].files += child.files;
    }

private:
    bool Add(int32_t parent, INTEGER depth, const char *name)
    {
        // After one failure nothing more is added, even if memory has come free since, so no
        // record is hung under the wrong parent.
        if (outOfMemory)
            return false;
        if (count == room) {
            // Room goes from 0 to 64, then grows by half: 96, 144, 216.
            int32_t more = room < 64 ? 64 : room / 2;
            // The result goes into its own variable because a failed realloc leaves the old block
            // allocated; directories still points to it, for the table and for the destructor.
            void *grown = realloc(directories, static_cast<size_t>(room + more) * sizeof(Directory));
            if (grown == nullptr)
                return false;
            directories = static_cast<Directory *>(grown);
            room += more;
        }
        Directory &added = directories[count++];
        added.parent = parent;
        added.depth = depth;
        strncpy(added.name, name, sizeof added.name - 1);
        // strncpy writes no ending zero when the name fills all 12 characters it may copy.
        added.name[sizeof added.name - 1] = 0;
        added.bytes = 0;
        added.files = 0;
        return true;
    }

    int32_t room = 0;
    int32_t current = 0;
};

// qsort hands its comparison function nothing but the two elements, so the records are reached
// through this pointer. It must be set before the sort.
const Directory *sortedDirectories;

// Largest first; of the same size, in the order of the walk.
int LargestFirst(const void *a, const void *b)
{
    int32_t left = *static_cast<const int32_t *>(a);
    int32_t right = *static_cast<const int32_t *>(b);
    uint64_t leftBytes = sortedDirectories[left].bytes;
    uint64_t rightBytes = sortedDirectories[right].bytes;
    // Compared rather than subtracted, as a 64-bit difference need not fit the int returned.
    if (leftBytes != rightBytes)
        return leftBytes > rightBytes ? -1 : 1;
    // qsort promises no order for equal elements; the index, which follows the walk, settles it.
    return left < right ? -1 : (left > right ? 1 : 0);
}

// "C:\DOCS\" and the directory of index 5 => "C:\DOCS\LETTERS\OLD"; the
// top is the path itself.
void PrintPath(const char *top, const Directory *directories, int32_t index)
{
    if (directories[index].parent < 0) {
        PrintShown(top, stdout);
        return;
    }
    // The parents are printed first, one call deep for each level, so the names come out from the
    // top down.
    PrintPath(top, directories, directories[index].parent);
    // A root is shown with its backslash.
    bool belowRoot = directories[index].parent == 0 && ShownLength(top) == strlen(top);
    // Below the top "C:\" the name follows directly, as in "C:\DOCS". One level further down the
    // parent is no longer record 0, and the backslash is written.
    if (!belowRoot)
        putchar('\\');
    fputs(directories[index].name, stdout);
}

// The widths 17 and 12 must stay those of the headings in main.
void PrintSizes(const Directory &directory)
{
    char bytes[32];
    char files[32];
    doskit::FormatCount(directory.bytes, bytes, sizeof bytes, country);
    doskit::FormatCount(directory.files, files, sizeof files, country);
    PutRight(bytes, 17);
    PutRight(files, 12);
    fputs("  ", stdout);
}

} // namespace

int main(int argc, char **argv)
{
    doskit::QueryCountry(country);
    CommandLine line;
    if (!line.Read(argc, argv, "L", 1))
        return kExitUsage;
    if (line.Help()) {
        fputs(kHelp, stdout);
        return kExitDone;
    }
    const char *given = line.Files() > 0 ? line.File(0) : "";
    PathName top(80);
    uint16_t error = ResolveDirectory(given, top);
    if (error != 0) {
        ReportPathError(error, given);
        return kExitIncomplete;
    }

    Sizer sizer;
    if (!sizer.Start()) {
        ReportPathError(doskit::kNotEnoughMemory, top.Text());
        return kExitIncomplete;
    }
    if (!sizer.Walk(top.Text(), "*.*"))
        return kExitIncomplete;
    // Not the end: the records made so far are still shown, and the exit code tells that they are
    // incomplete.
    if (sizer.outOfMemory)
        ReportPathError(doskit::kNotEnoughMemory, top.Text());

    PutRight("Bytes", 17);
    PutRight("Files", 12);
    PutLine("  Directory");
    // Start has added the top, so count is at least 1 and a null result means there was no memory.
    // The /L list then falls back to tree order.
    int32_t *order = static_cast<int32_t *>(malloc(static_cast<size_t>(sizer.count) * sizeof(int32_t)));
    if (line.Has('L') && order != nullptr) {
        // Only the indexes are sorted. The records stay in place, because their parent fields are
        // positions in the array.
        for (int32_t i = 0; i < sizer.count; ++i)
            order[i] = i;
        sortedDirectories = sizer.directories;
        qsort(order, static_cast<size_t>(sizer.count), sizeof(int32_t), LargestFirst);
        for (int32_t i = 0; i < sizer.count; ++i) {
            PrintSizes(sizer.directories[order[i]]);
            PrintPath(top.Text(), sizer.directories, order[i]);
            putchar('\n');
        }
    } else {
        // The walk added the directories in tree order.
        for (int32_t i = 0; i < sizer.count; ++i) {
            const Directory &directory = sizer.directories[i];
            PrintSizes(directory);
            if (i == 0) {
                PrintPath(top.Text(), sizer.directories, 0);
            } else {
                for (INTEGER level = 0; level < directory.depth; ++level)
                    fputs("  ", stdout);
                fputs(directory.name, stdout);
            }
            putchar('\n');
        }
    }
    free(order);

    char bytes[32];
    char files[32];
    char count[32];
    // Record 0 has taken in every directory left during the walk, so it holds the grand total. If
    // memory ran out, it lacks what was not yet added upwards.
    doskit::FormatCount(sizer.directories[0].bytes, bytes, sizeof bytes, country);
    doskit::FormatCount(sizer.directories[0].files, files, sizeof files, country);
    // The top counts as a directory too: a path with two subdirectories gives 3.
    doskit::FormatCount(static_cast<uint64_t>(sizer.count), count, sizeof count, country);
    putchar('\n');
    fputs(bytes, stdout);
    fputs(" bytes in ", stdout);
    fputs(files, stdout);
    PutLine(" file(s) and ", count, sizer.count == 1 ? " directory" : " directories");
    return sizer.Unreadable() > 0 || sizer.outOfMemory ? kExitIncomplete : kExitDone;
}
