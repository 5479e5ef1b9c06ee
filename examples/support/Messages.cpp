#include "Messages.h"

#include <doskit.h>

#include <stdio.h>
#include <string.h>

void ReportPathError(uint16_t error, const char *path)
{
    // DOS's commands say "File not found" for a search that ends at once.
    const char *text = doskit::DosErrorText(error == doskit::kNoMoreFiles ? doskit::kFileNotFound : error);
    if (error == doskit::kInvalidDrive) {
        fprintf(stderr, "%s\n", text);
        return;
    }
    size_t length = strlen(path);
    bool root = length == 3 && path[1] == ':';
    if (length > 1 && path[length - 1] == '\\' && !root)
        --length;
    fprintf(stderr, "%s - %.*s\n", text, static_cast<int>(length), path);
}

void ReportInvalidSwitch(const char *argument)
{
    fprintf(stderr, "Invalid switch - %s\n", argument);
}

void ReportTooMany(const char *argument)
{
    fprintf(stderr, "Too many parameters - %s\n", argument);
}
