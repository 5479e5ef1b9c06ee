// TREELIST: draws the directory tree below a path, as DOS's TREE command
// does, with the line-drawing characters of code page 437 or, with /A, in
// ASCII; /F lists each directory's files too.
#include <doskit.h>

#include <stdio.h>
#include <string.h>

#include "support/Columns.h"
#include "support/CommandLine.h"
#include "support/Messages.h"
#include "support/SearchPath.h"
#include "support/TreeWalk.h"

namespace {

const char kHelp[] =
    "Draws the directory tree below a path.\n"
    "\n"
    "TREELIST [drive:][path] [/F] [/A]\n"
    "\n"
    "  path  the top of the tree (the current directory when left out)\n"
    "  /F    lists the files of each directory too\n"
    "  /A    draws with ASCII characters instead of line-drawing ones\n"
    "\n"
    "ERRORLEVEL 0 done, 1 invalid switch, 3 a path could not be read.\n";

// What stands before a name at one level of the tree: a branch to it, the
// last branch, the line going on past it, and nothing.
struct Lines {
    const char *branch;
    const char *lastBranch;
    const char *through;
    const char *blank;
};

// Code page 437: C3h, C0h, C4h and B3h are the box-drawing characters.
const Lines kDrawn = {"\xC3\xC4\xC4\xC4", "\xC0\xC4\xC4\xC4", "\xB3   ", "    "};
const Lines kAscii = {"+---", "\\---", "|   ", "    "};

class Drawer : public TreeWalk {
public:
    Drawer(const Lines &lines, bool withFiles) : TreeWalk(0, true), lines(lines), withFiles(withFiles) {}

    uint32_t directories = 0;

protected:
    void OnFiles(const char *, const Listing &files, INTEGER subdirectories, INTEGER depth) override
    {
        if (!withFiles || files.Count() == 0)
            return;
        // Below the files the line to this directory's subdirectories goes on.
        const char *after = subdirectories > 0 ? lines.through : lines.blank;
        for (INTEGER i = 0; i < files.Count(); ++i)
            PutLine(Prefix(depth), after, files[i].name);
        PrintTrimmed(Prefix(depth), after);
    }

    void OnEnter(const char *, const ListedEntry &entry, INTEGER depth, bool last) override
    {
        ++directories;
        INTEGER parent = static_cast<INTEGER>(depth - 1);
        PutLine(Prefix(parent), last ? lines.lastBranch : lines.branch, entry.name);
        // Each level's part of the prefix is four characters.
        size_t at = static_cast<size_t>(parent) * 4;
        if (at + 5 <= sizeof prefix) {
            memcpy(prefix + at, last ? lines.blank : lines.through, 4);
            prefix[at + 4] = 0;
        }
    }

private:
    const char *Prefix(INTEGER depth)
    {
        size_t at = static_cast<size_t>(depth) * 4;
        if (at < sizeof prefix)
            prefix[at] = 0;
        return prefix;
    }

    // The prefix and the line after it, without trailing blanks.
    static void PrintTrimmed(const char *prefix, const char *after)
    {
        char line[sizeof Drawer::prefix + 4];
        strcpy(line, prefix);
        strcat(line, after);
        size_t length = strlen(line);
        while (length > 0 && line[length - 1] == ' ')
            --length;
        line[length] = 0;
        puts(line);
    }

    const Lines &lines;
    bool withFiles;
    char prefix[4 * 64 + 1] = {};
};

} // namespace

int main(int argc, char **argv)
{
    CommandLine line;
    if (!line.Read(argc, argv, "AF", 1))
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

    PathName label(12);
    if (top.VolumeLabel(label))
        PutLine("Directory tree of volume ", label.Text());
    PrintShown(top.Text(), stdout);
    putchar('\n');
    Drawer drawer(line.Has('A') ? kAscii : kDrawn, line.Has('F'));
    if (!drawer.Walk(top.Text(), line.Has('F') ? "*.*" : nullptr))
        return kExitIncomplete;
    if (drawer.directories == 0)
        puts("No subdirectories exist");
    return drawer.Unreadable() > 0 ? kExitIncomplete : kExitDone;
}
