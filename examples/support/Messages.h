// The messages a utility gives on standard error, in DOS's words, and the
// exit codes the utilities share.
#ifndef DOSKIT_EXAMPLES_MESSAGES_H
#define DOSKIT_EXAMPLES_MESSAGES_H

#include <stdint.h>

// ERRORLEVEL of every utility here.
const int kExitDone = 0;
const int kExitUsage = 1;       // an invalid switch or parameter
const int kExitNothing = 2;     // nothing matched
const int kExitIncomplete = 3;  // a path could not be read; the rest was done
const int kExitStopped = 4;     // Ctrl-C or Ctrl-Break ended it early

// "Path not found - C:\DOCS\SUB" for a directory ("C:\DOCS\SUB\": its
// backslash is left out, a root keeps it); "Invalid drive specification"
// alone; "File not found - C:\*.TXT" for a search that found nothing. For
// 83 (the critical-error handler answered "fail") the error behind it, as
// DOS tells it: "Not ready - A:\".
void ReportPathError(uint16_t error, const char *path);
// "Invalid switch - /X"
void ReportInvalidSwitch(const char *argument);
// "Too many parameters - C:\X"
void ReportTooMany(const char *argument);

#endif
