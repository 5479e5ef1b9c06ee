// FINDFILE: finds the files whose names match a pattern, in one directory
// or in the whole tree below it, and prints each with its full path, size,
// date and time, then a total.
#include <doskit.h>

#include <stdio.h>

#include "support/Columns.h"
#include "support/CommandLine.h"
#include "support/Messages.h"
#include "support/SearchPath.h"
#include "support/TreeWalk.h"

namespace {

// How numbers, dates and times are written: DOS's country settings.
doskit::CountryInfo country;

const char kHelp[] =
    "Finds files by name and prints each with its size, date and time.\n"
    "\n"
    "FINDFILE [drive:][path][pattern] [/S] [/A]\n"
    "\n"
    "  pattern  the names to find, with * and ? (*.* when left out)\n"
    "  /S       searches the subdirectories too\n"
    "  /A       finds hidden and system files too\n"
    "\n"
    "ERRORLEVEL 0 files found, 1 invalid switch, 2 none found,\n"
    "3 a path could not be read, 4 stopped by Ctrl-C.\n";

class Finder : public TreeWalk {
public:
    Finder(uint16_t attributes, bool subdirectories) : TreeWalk(attributes, subdirectories) {}

    uint64_t files = 0;
    uint64_t bytes = 0;
    bool stopped = false;

protected:
    // A break is noted by the handler main puts in; the walk ends at the
    // next file or directory.
    bool Stopping() override
    {
        stopped = stopped || doskit::DosBreakSeen();
        return stopped;
    }

    void OnFiles(const char *directory, const Listing &found, INTEGER, INTEGER) override
    {
        for (INTEGER i = 0; i < found.Count() && !Stopping(); ++i) {
            const ListedEntry &entry = found[i];
            char size[16];
            char date[16];
            char time[16];
            doskit::FormatCount(entry.size, size, sizeof size, country);
            doskit::FormatDate(entry.date, date, sizeof date, country);
            doskit::FormatTime(entry.time, time, sizeof time, country);
            PutRight(size, 13);
            fputs("  ", stdout);
            fputs(date, stdout);
            PutRight(time, 8);
            PutLine("  ", directory, entry.name);
            ++files;
            bytes += entry.size;
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    doskit::QueryCountry(country);
    CommandLine line;
    if (!line.Read(argc, argv, "AS", 1))
        return kExitUsage;
    if (line.Help()) {
        fputs(kHelp, stdout);
        return kExitDone;
    }
    const char *given = line.Files() > 0 ? line.File(0) : "";
    PathName directory(80);
    PathName pattern(12);
    uint16_t error = ResolveSearch(given, directory, pattern);
    if (error != 0) {
        ReportPathError(error, given);
        return kExitIncomplete;
    }

    // A drive without its disk gives its error instead of DOS's prompt, and
    // Ctrl-C ends the search with the files found so far.
    doskit::DosInstallCriticalErrorHandler();
    doskit::DosInstallBreakHandler();
    uint16_t attributes = line.Has('A') ? static_cast<uint16_t>(doskit::kAttrHidden | doskit::kAttrSystem) : 0;
    Finder finder(attributes, line.Has('S'));
    if (!finder.Walk(directory.Text(), pattern.Text()))
        return kExitIncomplete;
    if (finder.stopped)
        return kExitStopped;
    if (finder.files == 0) {
        PutLine("File not found - ", directory.Text(), pattern.Text(), stderr);
        return finder.Unreadable() > 0 ? kExitIncomplete : kExitNothing;
    }
    char bytes[32];
    char files[32];
    doskit::FormatCount(finder.bytes, bytes, sizeof bytes, country);
    doskit::FormatCount(finder.files, files, sizeof files, country);
    putchar('\n');
    PutRight(files, 13);
    PutLine(" file(s)  ", bytes, " bytes");
    return finder.Unreadable() > 0 ? kExitIncomplete : kExitDone;
}
