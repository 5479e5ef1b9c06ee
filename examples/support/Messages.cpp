#include "Messages.h"

#include <doskit.h>

#include <stdio.h>

#include "SearchPath.h"

void ReportPathError(uint16_t error, const char *path)
{
    // DOS's commands say "File not found" for a search that ends at once.
    const char *text = doskit::DosErrorText(error == doskit::kNoMoreFiles ? doskit::kFileNotFound : error);
    if (error == doskit::kInvalidDrive) {
        fprintf(stderr, "%s\n", text);
        return;
    }
    fprintf(stderr, "%s - ", text);
    PrintShown(path, stderr);
    fputc('\n', stderr);
}

void ReportInvalidSwitch(const char *argument)
{
    fprintf(stderr, "Invalid switch - %s\n", argument);
}

void ReportTooMany(const char *argument)
{
    fprintf(stderr, "Too many parameters - %s\n", argument);
}
