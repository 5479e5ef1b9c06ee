/* Memory, numbers from texts, sorting, the environment and ending the
   program. The heap lies between the program's data and its stack; the
   stack's size is set with DOSKIT_STACK_SIZE (<doskit.h>). */
#ifndef _DOSKIT_STDLIB_H
#define _DOSKIT_STDLIB_H

#define __need_size_t
#define __need_wchar_t
#define __need_NULL
#include <stddef.h>

#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
    int quot, rem;
} div_t;
typedef struct {
    long quot, rem;
} ldiv_t;
typedef struct {
    long long quot, rem;
} lldiv_t;

/* Null when there is no room; then errno is ENOMEM. */
void *malloc(size_t __size) __attribute__((__malloc__, __alloc_size__(1)));
void *calloc(size_t __count, size_t __size) __attribute__((__malloc__, __alloc_size__(1, 2)));
/* Null when there is no room, with the block as it was; realloc(block, 0)
   frees the block and gives null. */
void *realloc(void *__block, size_t __size) __attribute__((__alloc_size__(2)));
void free(void *__block);

/* Ends the program with the code as its ERRORLEVEL: runs the functions given
   to atexit and the destructors of static objects, last first, then flushes
   stdout. Returning n from main is exit(n). */
void exit(int __code) __attribute__((__noreturn__));
/* Ends the program at once: nothing is run, buffered output is lost. */
void _Exit(int __code) __attribute__((__noreturn__));
/* Writes "Abnormal program termination" on stderr and ends with code 3. */
void abort(void) __attribute__((__noreturn__));
int atexit(void (*__function)(void));

/* Leading white space, a sign, then digits in the base (2 to 36; 0 takes
   "0x" for 16 and a leading 0 for 8). A value out of range gives the
   largest of the type with errno ERANGE. */
long strtol(const char *__restrict __text, char **__restrict __end, int __base);
unsigned long strtoul(const char *__restrict __text, char **__restrict __end, int __base);
long long strtoll(const char *__restrict __text, char **__restrict __end, int __base);
unsigned long long strtoull(const char *__restrict __text, char **__restrict __end, int __base);
/* Correctly rounded, half to even, as the host C library reads. */
double strtod(const char *__restrict __text, char **__restrict __end);
float strtof(const char *__restrict __text, char **__restrict __end);
double atof(const char *__text);
int atoi(const char *__text);
long atol(const char *__text);
long long atoll(const char *__text);

int abs(int __value) __attribute__((__const__));
long labs(long __value) __attribute__((__const__));
long long llabs(long long __value) __attribute__((__const__));
div_t div(int __dividend, int __divisor);
ldiv_t ldiv(long __dividend, long __divisor);
lldiv_t lldiv(long long __dividend, long long __divisor);

/* qsort needs no memory and no stack beyond a few words (a heap sort). */
void qsort(void *__items, size_t __count, size_t __size, int (*__compare)(const void *, const void *));
void *bsearch(const void *__key, const void *__items, size_t __count, size_t __size,
              int (*__compare)(const void *, const void *));

/* The value of a variable of the DOS environment, its name matched exactly
   (DOS's SET keeps names in upper case); null when it is not set, or when
   the heap has no room for the copy of the environment the first call
   makes. The text stays valid until the program ends. */
char *getenv(const char *__name);

#ifdef __cplusplus
}
extern "C++" {
inline long abs(long __value) { return labs(__value); }
inline long long abs(long long __value) { return llabs(__value); }
inline double abs(double __value) { return __builtin_fabs(__value); }
inline float abs(float __value) { return __builtin_fabsf(__value); }
inline long double abs(long double __value) { return __builtin_fabsl(__value); }
inline ldiv_t div(long __dividend, long __divisor) { return ldiv(__dividend, __divisor); }
inline lldiv_t div(long long __dividend, long long __divisor) { return lldiv(__dividend, __divisor); }
}
#endif

#endif
