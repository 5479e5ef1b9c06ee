// Columns without printf. A utility that writes only texts and counts
// leaves printf's engine, with its floating point, out of its .COM file
// (about 7 KB).
#ifndef DOSKIT_EXAMPLES_COLUMNS_H
#define DOSKIT_EXAMPLES_COLUMNS_H

#include <stdio.h>

// text right-aligned in width columns; a longer text is written whole.
void PutRight(const char *text, int width, FILE *stream = stdout);
// text left-aligned in width columns; a longer text is written whole.
void PutLeft(const char *text, int width, FILE *stream = stdout);
// The texts one after another and a line end: PutLine("C:\", "DOCS").
void PutLine(const char *a, const char *b = "", const char *c = "", FILE *stream = stdout);

#endif
