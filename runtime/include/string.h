/* Byte strings and memory blocks, in the "C" locale. */
#ifndef _DOSKIT_STRING_H
#define _DOSKIT_STRING_H

#define __need_size_t
#define __need_NULL
#include <stddef.h>

#include <strings.h>

#ifdef __cplusplus
extern "C" {
#endif

void *memcpy(void *__restrict __to, const void *__restrict __from, size_t __count);
void *memmove(void *__to, const void *__from, size_t __count);
void *memset(void *__block, int __c, size_t __count);
int memcmp(const void *__a, const void *__b, size_t __count);

size_t strlen(const char *__text);
size_t strnlen(const char *__text, size_t __limit);
char *strcpy(char *__restrict __to, const char *__restrict __from);
char *strncpy(char *__restrict __to, const char *__restrict __from, size_t __count);
char *stpcpy(char *__restrict __to, const char *__restrict __from);
char *strcat(char *__restrict __to, const char *__restrict __from);
char *strncat(char *__restrict __to, const char *__restrict __from, size_t __count);
int strcmp(const char *__a, const char *__b);
int strncmp(const char *__a, const char *__b, size_t __count);
int strcoll(const char *__a, const char *__b);
size_t strxfrm(char *__restrict __to, const char *__restrict __from, size_t __size);
size_t strspn(const char *__text, const char *__accept);
size_t strcspn(const char *__text, const char *__reject);
char *strtok(char *__restrict __text, const char *__restrict __separators);
/* A copy in memory from malloc, or null when there is no room. */
char *strdup(const char *__text) __attribute__((__malloc__));
char *strndup(const char *__text, size_t __limit) __attribute__((__malloc__));
char *strerror(int __error);

#if defined(__cplusplus) && !defined(_DOSKIT_RUNTIME_SOURCE)
}
/* C++ keeps the constness of the text searched. */
extern "C++" {
const void *memchr(const void *__block, int __c, size_t __count) __asm__("memchr");
void *memchr(void *__block, int __c, size_t __count) __asm__("memchr");
const char *strchr(const char *__text, int __c) __asm__("strchr");
char *strchr(char *__text, int __c) __asm__("strchr");
const char *strrchr(const char *__text, int __c) __asm__("strrchr");
char *strrchr(char *__text, int __c) __asm__("strrchr");
const char *strpbrk(const char *__text, const char *__accept) __asm__("strpbrk");
char *strpbrk(char *__text, const char *__accept) __asm__("strpbrk");
const char *strstr(const char *__text, const char *__wanted) __asm__("strstr");
char *strstr(char *__text, const char *__wanted) __asm__("strstr");
}
#else
void *memchr(const void *__block, int __c, size_t __count);
char *strchr(const char *__text, int __c);
char *strrchr(const char *__text, int __c);
char *strpbrk(const char *__text, const char *__accept);
char *strstr(const char *__text, const char *__wanted);
#ifdef __cplusplus
}
#endif
#endif

#endif
