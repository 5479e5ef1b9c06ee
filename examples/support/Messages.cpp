/*
 * Words the errors for standard error, which keeps them apart from a utility's redirected output.
 */
#include "Messages.h"

#include <doskit.h>

#include <stdio.h>

#include "Columns.h"
#include "SearchPath.h"

void ReportPathError(uint16_t error, const char *path)
{
    // The code passed in says only that the handler failed the call. It is kept when DOS has no
    // error behind it to give.
    if (error == doskit::kFailOnInt24) {
        doskit::ExtendedError behind;
        doskit::DosQExtendedError(&behind);
        if (behind.error != 0)
            error = behind.error;
    }
    // DOS's commands say "File not found" for a search that ends at once.
    const char *text = doskit::DosErrorText(error == doskit::kNoMoreFiles ? doskit::kFileNotFound : error);
    if (error == doskit::kInvalidDrive) {
        PutLine(text, "", "", stderr);
        return;
    }
    // Width 0 adds no blanks, so this writes just the text.
    PutLeft(text, 0, stderr);
    fputs(" - ", stderr);
    PrintShown(path, stderr);
    fputc('\n', stderr);
}

void ReportInvalidSwitch(const char *argument)
{
    PutLine("Invalid switch - ", argument, "", stderr);
}

void ReportTooMany(const char *argument)
{
    PutLine("Too many parameters - ", argument, "", stderr);
}
