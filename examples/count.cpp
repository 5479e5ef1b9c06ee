// COUNT: counts the lines, words and bytes of text files, as ReadLine reads
// them: a line ends at CR LF, CR or LF, and Ctrl-Z ends the text.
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
    "Counts the lines, words and bytes of text files.\n"
    "\n"
    "COUNT [/L] [/W] [/C] [/S] [drive:][path]filename [...]\n"
    "\n"
    "  filename  the files to count, with * and ?\n"
    "  /S        counts the files in subdirectories too\n"
    "  /L        prints the lines\n"
    "  /W        prints the words\n"
    "  /C        prints the bytes\n"
    "            (all three when none is given)\n"
    "\n"
    "A line ends at CR LF, CR or LF; Ctrl-Z ends the text. Words are\n"
    "separated by blanks. Bytes are the file's size.\n"
    "\n"
    "ERRORLEVEL 0 counted, 1 invalid switch, 2 no file found,\n"
    "3 a file or path could not be read.\n";

// The longest line kept whole; the characters past it are not counted as
// words.
const INTEGER kLongestLine = 4096;

// Sixty-four bits wide because the total adds up many files, and their sum can pass the 4 GB that
// bounds a single one.
struct Counts {
    uint64_t lines = 0;
    uint64_t words = 0;
    uint64_t bytes = 0;
};

// Counts the steps from blank to non-blank, so a run of blanks separates once: "  ab  c" gives 2.
// The caller caps a line at 4096 characters, hence at most 2048 words, which fits 16 bits.
uint16_t WordsOf(const STRING &line)
{
    uint16_t words = 0;
    bool inWord = false;
    for (INTEGER i = 0; i < line.Length(); ++i) {
        bool blank = STRING::IsBlankChar(line[i]);
        if (!blank && !inWord)
            ++words;
        inWord = !blank;
    }
    return words;
}

// => 0, or the DOS error that stopped the reading.
uint16_t CountFile(const char *path, Counts &counts)
{
    DiskFile file(path);
    uint16_t error = file.Open(doskit::kAccessRead | doskit::kShareDenyWrite);
    if (error != 0)
        return error;
    // The lines ReadLine would give, read in blocks.
    doskit::TextReader reader(file);
    STRING line(80);
    bool atEnd = false;
    // A file of DOS's holds less than 4 GB: its counts fit 32 bits.
    uint32_t lines = 0;
    uint32_t words = 0;
    while (!atEnd) {
        INTEGER result = reader.ReadLine(line, kLongestLine, atEnd);
        // A failed read must not return 0, which would pass for success, so kReadFault stands in
        // when the file recorded no error.
        if (result == 1) {
            error = file.lastError != 0 ? file.lastError : doskit::kReadFault;
            break;
        }
        // The end of the file ends a last line only when it holds something.
        if (!atEnd || line.Length() > 0)
            ++lines;
        // The call that sets atEnd may also have given a last line, so its words are added before
        // the loop tests atEnd; an empty line adds 0.
        words += WordsOf(line);
    }
    // Also reached after a read error, with the counts so far; the caller looks at the error first
    // and drops them.
    counts.lines = lines;
    counts.words = words;
    file.Close();
    return error;
}

// Holds the choice of columns, so that the file rows and the total row have the same layout.
class Report {
public:
    explicit Report(const CommandLine &line)
        : lines(line.Has('L')), words(line.Has('W')), bytes(line.Has('C'))
    {
        if (!lines && !words && !bytes)
            lines = words = bytes = true;
    }

    void Print(const Counts &counts, const char *name) const
    {
        // A 64-bit count has at most 20 digits, which leaves 12 bytes for separators and the
        // ending zero.
        char text[32];
        if (lines) {
            doskit::FormatCount(counts.lines, text, sizeof text, country);
            PutRight(text, 11);
        }
        if (words) {
            doskit::FormatCount(counts.words, text, sizeof text, country);
            PutRight(text, 11);
        }
        if (bytes) {
            doskit::FormatCount(counts.bytes, text, sizeof text, country);
            PutRight(text, 15);
        }
        PutLine("  ", name);
    }

private:
    bool lines;
    bool words;
    bool bytes;
};

// Counts every file of a walk, and prints its counts.
class Counter : public TreeWalk {
public:
    Counter(const Report &report, bool subdirectories) : TreeWalk(0, subdirectories), report(report) {}

    // Sums over all arguments, taking in only files read without error.
    Counts total;
    uint32_t counted = 0;
    bool failed = false;

protected:
    void OnFiles(const char *directory, const Listing &files, INTEGER, INTEGER) override
    {
        for (INTEGER f = 0; f < files.Count(); ++f) {
            PathName path(directory);
            path += files[f].name;
            Counts counts;
            // The size comes from the listing, not from the reading, so bytes after a Ctrl-Z are
            // included here though their lines and words are not.
            counts.bytes = files[f].size;
            // Without memory for the joined path there is no name to open, so the error is
            // reported against the directory instead.
            uint16_t error = path.Text() == nullptr ? doskit::kNotEnoughMemory : CountFile(path.Text(), counts);
            if (error != 0) {
                ReportPathError(error, path.Text() == nullptr ? directory : path.Text());
                failed = true;
                // One unreadable file is left out of the rows and the total, and the walk goes on
                // with the next.
                continue;
            }
            report.Print(counts, path.Text());
            total.lines += counts.lines;
            total.words += counts.words;
            total.bytes += counts.bytes;
            ++counted;
        }
    }

private:
    // Only a reference: the report has to outlive the counter, so main declares it first.
    const Report &report;
};

} // namespace

int main(int argc, char **argv)
{
    // Must come before the first Print, which formats with these settings.
    doskit::QueryCountry(country);
    CommandLine line;
    if (!line.Read(argc, argv, "CLSW", CommandLine::kMostFiles))
        return kExitUsage;
    if (line.Help()) {
        fputs(kHelp, stdout);
        return kExitDone;
    }
    if (line.Files() == 0) {
        fputs("Required parameter missing\n", stderr);
        return kExitUsage;
    }
    Report report(line);
    Counter counter(report, line.Has('S'));
    for (int i = 0; i < line.Files(); ++i) {
        const char *given = line.File(i);
        PathName directory(80);
        PathName pattern(12);
        uint16_t error = ResolveSearch(given, directory, pattern);
        if (error != 0) {
            ReportPathError(error, given);
            counter.failed = true;
            continue;
        }
        // The counter runs on across arguments, so only the difference belongs to this one: with 3
        // files counted earlier, a count still at 3 after the walk means it added none.
        uint32_t before = counter.counted;
        if (!counter.Walk(directory.Text(), pattern.Text()))
            counter.failed = true;
        else if (counter.counted == before)
            ReportPathError(doskit::kFileNotFound, given);
    }
    uint32_t counted = counter.counted;
    const Counts &total = counter.total;
    bool failed = counter.failed || counter.Unreadable() > 0;
    // A total of one file would only repeat its row.
    if (counted > 1)
        report.Print(total, "total");
    // Tested before the count, so a failure decides the exit code even when other files were
    // counted and printed.
    if (failed)
        return kExitIncomplete;
    return counted == 0 ? kExitNothing : kExitDone;
}
