/* Standard input and output of a real-mode DOS program: stdin, stdout and
   stderr on DOS handles 0, 1 and 2, in text mode. A "\n" written is CR LF;
   on reading, CR LF comes as "\n" and Ctrl-Z (1Ah) ends the input.
   stdout is buffered, line by line when it is a device such as the console
   and in blocks when it goes to a file; it is flushed when the program ends,
   before stdin reads from DOS and before anything is written to stderr.
   stderr is not buffered: what a call writes is out when the call returns.
   Files are opened through doskit's DiskFile: there is no fopen. */
#ifndef _DOSKIT_STDIO_H
#define _DOSKIT_STDIO_H

#define __need_size_t
#define __need_NULL
#include <stddef.h>

#define EOF (-1)
#define BUFSIZ 512

#ifdef __cplusplus
extern "C" {
#endif

typedef struct __rt_file FILE;

extern FILE __rt_stdin, __rt_stdout, __rt_stderr;
#define stdin (&__rt_stdin)
#define stdout (&__rt_stdout)
#define stderr (&__rt_stderr)

/* Formatted output: the C99 conversions, flags, widths, precisions and
   length modifiers. Each gives the number of characters produced, or a
   negative number when writing failed. */
int printf(const char *__format, ...) __attribute__((__format__(__printf__, 1, 2)));
int fprintf(FILE *__stream, const char *__format, ...) __attribute__((__format__(__printf__, 2, 3)));
int vprintf(const char *__format, __builtin_va_list __arguments) __attribute__((__format__(__printf__, 1, 0)));
int vfprintf(FILE *__stream, const char *__format, __builtin_va_list __arguments)
    __attribute__((__format__(__printf__, 2, 0)));
/* Into a buffer: snprintf keeps at most size - 1 characters and a zero and
   gives the length of the whole text. */
int sprintf(char *__buffer, const char *__format, ...) __attribute__((__format__(__printf__, 2, 3)));
int snprintf(char *__buffer, size_t __size, const char *__format, ...)
    __attribute__((__format__(__printf__, 3, 4)));
int vsprintf(char *__buffer, const char *__format, __builtin_va_list __arguments)
    __attribute__((__format__(__printf__, 2, 0)));
int vsnprintf(char *__buffer, size_t __size, const char *__format, __builtin_va_list __arguments)
    __attribute__((__format__(__printf__, 3, 0)));

/* Formatted reading from a text. */
int sscanf(const char *__text, const char *__format, ...) __attribute__((__format__(__scanf__, 2, 3)));
int vsscanf(const char *__text, const char *__format, __builtin_va_list __arguments)
    __attribute__((__format__(__scanf__, 2, 0)));

int fputc(int __c, FILE *__stream);
int putc(int __c, FILE *__stream);
int putchar(int __c);
int fputs(const char *__text, FILE *__stream);
int puts(const char *__text); /* the text and a new line */
size_t fwrite(const void *__data, size_t __size, size_t __count, FILE *__stream);
int fflush(FILE *__stream); /* a null stream: every stream */

int fgetc(FILE *__stream);
int getc(FILE *__stream);
int getchar(void);
/* Reads a line of at most size - 1 characters, its "\n" included. */
char *fgets(char *__buffer, int __size, FILE *__stream);
size_t fread(void *__data, size_t __size, size_t __count, FILE *__stream);
int ungetc(int __c, FILE *__stream); /* one character */

int feof(FILE *__stream);
int ferror(FILE *__stream);
void clearerr(FILE *__stream);
/* "text: " and strerror(errno) on stderr. */
void perror(const char *__text);

#ifdef __cplusplus
}
#endif

#endif
