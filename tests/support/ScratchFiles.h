// Test helpers that make and read files and directories through the kernel
// calls, on both targets. Each returns 0 or the DOS error of the call that failed.
#ifndef DOSKIT_TESTS_SCRATCH_FILES_H
#define DOSKIT_TESTS_SCRATCH_FILES_H

#include <stdint.h>

namespace doskit_test {

// Makes one directory: "C:\MYTEST" => 0, or 5 when it exists.
uint16_t MakeDir(const char *path);
// Creates or replaces the file with count bytes of data.
uint16_t WriteFile(const char *path, const void *data, uint16_t count);
// Creates or replaces the file with the characters of text (no terminator).
uint16_t WriteFile(const char *path, const char *text);
// Reads up to capacity bytes of the file into buffer; *count gets the number read.
uint16_t ReadFile(const char *path, void *buffer, uint16_t capacity, uint16_t *count);
// Reads the whole file as text: true when it exists and holds exactly text.
bool FileHolds(const char *path, const char *text);
// Deletes one file.
uint16_t DeleteFile(const char *path);
// Removes one empty directory.
uint16_t RemoveDir(const char *path);
// Removes the directory and everything in it, read-only, hidden and system
// files included; 0 too when it does not exist.
uint16_t RemoveTree(const char *path);

// The kernel's search slots in use: the handle the next search would get, or
// -1 when none is left.
int SearchSlotsInUse();

} // namespace doskit_test

#endif
