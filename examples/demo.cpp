// The demo: a DirWalker that lists every file matching a pattern in a
// directory tree, directory by directory, with size, date and time, then a
// total.
//   demo [path]     e.g. demo C:\*.* (the default), demo C:\DOS\*.EXE
#include <doskit.h>

#include <new>
#include <stdio.h>
#include <string.h>

namespace {

struct Totals {
    uint32_t files = 0;
    uint64_t bytes = 0;
    uint32_t directories = 0;
    doskit::CountryInfo country;  // sizes, dates and times as DOS's DIR shows them
};

class Lister : public DirWalker {
public:
    Lister(const STRING &path, uint16_t attributes, Totals *totals)
        : DirWalker(path, attributes, totals) {}

    bool OnFile(const DirEntry &entry) override
    {
        Totals &totals = *static_cast<Totals *>(Context());
        if (!listedAny) {
            // The directory's heading: the full path without the name, or
            // ".\" for the current directory of a pattern without one.
            char heading[256] = ".\\";
            INTEGER length = static_cast<INTEGER>(entry.FullPath().Length() - entry.Name().Length());
            if (length > 255)
                length = 255;
            if (length > 0) {
                memcpy(heading, entry.FullPath().Text(), static_cast<size_t>(length));
                heading[length] = 0;
            }
            printf("%s%s\n", totals.directories == 0 ? "" : "\n", heading);
            listedAny = true;
            ++totals.directories;
        }
        char size[16], date[12], time[8];
        doskit::FormatCount(entry.Size(), size, sizeof size, totals.country);
        doskit::FormatDate(entry.Date(), date, sizeof date, totals.country);
        doskit::FormatTime(entry.Time(), time, sizeof time, totals.country);
        printf("    %-12s %13s  %s %6s\n", entry.Name().Text(), size, date, time);
        ++totals.files;
        totals.bytes += entry.Size();
        return true;
    }

    DirWalker *NewWalker(const PathName &path, uint16_t attributes, void *context) override
    {
        return new (std::nothrow) Lister(path, attributes, static_cast<Totals *>(context));
    }

private:
    bool listedAny = false;
};

} // namespace

int main(int argc, char **argv)
{
    const char *pattern = argc > 1 ? argv[1] : "C:\\*.*";
    printf("Files matching %s, in the tree below it:\n\n", pattern);

    Totals totals;
    doskit::QueryCountry(totals.country);
    Lister walker(STRING(pattern), doskit::kWalkSubdirectories, &totals);
    // With every hook giving true, a walk that listed files and still gives
    // false met a directory it could not read (too deep, or out of memory)
    // and left the rest of the tree unlisted.
    bool whole = walker.Walk(false, false) || totals.files == 0;

    char bytes[32];
    doskit::FormatCount(totals.bytes, bytes, sizeof bytes, totals.country);
    if (totals.files == 0)
        printf("No file matches.\n");
    else
        printf("\n%u file%s in %u director%s, %s bytes\n", static_cast<unsigned>(totals.files),
               totals.files == 1 ? "" : "s", static_cast<unsigned>(totals.directories),
               totals.directories == 1 ? "y" : "ies", bytes);
    if (!whole)
        printf("Stopped early: a directory could not be read (too deep, or out of memory).\n");
    return whole ? 0 : 1;
}
