// The C routines the portable code uses: the host's libc, or this runtime's
// own small versions in a real-mode build.
#ifndef DOSKIT_RUNTIME_CRT_H
#define DOSKIT_RUNTIME_CRT_H

#include <stdarg.h>
#include <stddef.h>

#if defined(DOSKIT_REALMODE)
extern "C" {
size_t strlen(const char *s);
char *strcpy(char *dst, const char *src);
int strcmp(const char *a, const char *b);
int strncmp(const char *a, const char *b, size_t n);
int strcasecmp(const char *a, const char *b);
char *strchr(const char *s, int c);
void *memcpy(void *dst, const void *src, size_t n);
void *memmove(void *dst, const void *src, size_t n);
void *memset(void *dst, int c, size_t n);
int memcmp(const void *a, const void *b, size_t n);
double pow(double x, double y);
// Formatted scanning with the conversions "%x", "%hx", "%lx", "%s" and "%n".
int sscanf(const char *text, const char *format, ...) __attribute__((format(scanf, 2, 3)));
// Formatted output to handle 1 with %s %c %d %i %u %x %X, their l forms and
// %%, a width and the '-' and '0' flags; "\n" is written as CR LF.
int printf(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The same formatting into buffer: keeps size - 1 characters and a zero,
// returns the length of the whole text.
int snprintf(char *buffer, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));
int vsnprintf(char *buffer, size_t size, const char *format, va_list arguments)
    __attribute__((format(printf, 3, 0)));
}
#else
#include <math.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>
#endif

#endif
