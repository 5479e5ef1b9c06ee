// DRIVES: a line for every drive DOS knows (or each drive named): its
// kind, volume label, free and total space and current directory.
#include <doskit.h>

#include <ctype.h>
#include <stdio.h>

#include "support/Columns.h"
#include "support/CommandLine.h"
#include "support/Messages.h"

namespace {

// How numbers, dates and times are written: DOS's country settings.
doskit::CountryInfo country;

const char kHelp[] =
    "Shows every drive DOS knows, with its kind (fixed, removable, CD-ROM\n"
    "or network), volume label, free and total bytes and current directory.\n"
    "\n"
    "DRIVES [drive: ...]\n"
    "\n"
    "  drive:  only the drives named\n"
    "\n"
    "A drive whose disk cannot be read shows - for what it cannot tell.\n"
    "\n"
    "ERRORLEVEL 0 done, 1 invalid switch or drive name, 3 a drive named\n"
    "does not exist.\n";

// CD-ROM first: the CD-ROM extensions' drives pass for network ones too.
const char *KindOf(uint16_t drive)
{
    bool yes = false;
    if (doskit::DosQDriveCdrom(drive, &yes) == 0 && yes)
        return "CD-ROM";
    if (doskit::DosQDriveRemote(drive, &yes) == 0 && yes)
        return "network";
    if (doskit::DosQDriveRemovable(drive, &yes) == 0 && yes)
        return "removable";
    return "fixed";
}

// One row: letter, kind, label, free and total bytes, current directory.
void PutRow(const char *letter, const char *kind, const char *label, const char *free,
            const char *total, const char *current)
{
    PutLeft(letter, 7);
    PutLeft(kind, 11);
    PutLeft(label, 12);
    PutRight(free, 18);
    PutRight(total, 18);
    PutLine("  ", current);
}

void Report(uint16_t drive)
{
    PathName letter(3);
    letter.SetDrive(static_cast<INTEGER>(drive));

    PathName label(12);
    if (!letter.VolumeLabel(label) || label.Length() == 0)
        label = "-";

    char free[32] = "-";
    char total[32] = "-";
    uint64_t freeBytes = 0;
    uint64_t totalBytes = 0;
    if (doskit::DosQFreeSpace64(drive, &freeBytes, &totalBytes) == 0) {
        doskit::FormatCount(freeBytes, free, sizeof free, country);
        doskit::FormatCount(totalBytes, total, sizeof total, country);
    }

    PathName current(64);
    PathName shown(letter);
    if (letter.CurrentDirectory(current))
        shown.AppendPath(current);
    else
        shown = "-";
    PutRow(letter.Text(), KindOf(drive), label.Text(), free, total, shown.Text());
}

// "D:" or "d:" => 4; 0 for anything else.
uint16_t DriveNamed(const char *text)
{
    char letter = static_cast<char>(toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'Z' || text[1] != ':' || text[2] != 0)
        return 0;
    return static_cast<uint16_t>(letter - 'A' + 1);
}

} // namespace

int main(int argc, char **argv)
{
    doskit::QueryCountry(country);
    CommandLine line;
    if (!line.Read(argc, argv, "", CommandLine::kMostFiles))
        return kExitUsage;
    if (line.Help()) {
        fputs(kHelp, stdout);
        return kExitDone;
    }
    uint16_t named[CommandLine::kMostFiles];
    for (int i = 0; i < line.Files(); ++i) {
        named[i] = DriveNamed(line.File(i));
        if (named[i] == 0) {
            PutLine("Invalid parameter - ", line.File(i), "", stderr);
            return kExitUsage;
        }
    }
    // Without it, DOS would ask "Abort, Retry, Fail?" for an empty floppy drive.
    doskit::DosInstallCriticalErrorHandler();

    uint32_t map = PathName::DriveMap();
    PutRow("Drive", "Kind", "Label", "Free bytes", "Total bytes", "Current directory");
    int status = kExitDone;
    if (line.Files() == 0) {
        for (uint16_t drive = 1; drive <= 26; ++drive) {
            if (map & (static_cast<uint32_t>(1) << (drive - 1)))
                Report(drive);
        }
    }
    for (int i = 0; i < line.Files(); ++i) {
        if (map & (static_cast<uint32_t>(1) << (named[i] - 1)))
            Report(named[i]);
        else {
            ReportPathError(doskit::kInvalidDrive, line.File(i));
            status = kExitIncomplete;
        }
    }
    return status;
}
