// What a utility's path argument names, made absolute with DOS's current
// drive and directory so that every path it prints is a full one.
#ifndef DOSKIT_EXAMPLES_SEARCHPATH_H
#define DOSKIT_EXAMPLES_SEARCHPATH_H

#include <doskit.h>

#include <stdint.h>
#include <stdio.h>

// A search: "*.TXT" => the current directory "C:\DOCS\" and "*.TXT";
// "D:\SRC\", "D:\SRC" (a directory) or "D:" => that directory and "*.*";
// "" => the current directory and "*.*". => 0, or kInvalidDrive,
// kNotEnoughMemory.
uint16_t ResolveSearch(const char *given, PathName &directory, PathName &pattern);
// A directory: "SUB" => "C:\DOCS\SUB\"; "" => the current directory.
uint16_t ResolveDirectory(const char *given, PathName &directory);

// How much of a directory ("C:\DOCS\") to show: its backslash is left
// out ("C:\DOCS"), a root keeps it ("C:\").
size_t ShownLength(const char *directory);
// Writes a directory as ShownLength shows it.
void PrintShown(const char *directory, FILE *stream);

#endif
