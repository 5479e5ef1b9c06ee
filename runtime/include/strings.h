/* Comparing texts without regard to the case of ASCII letters. */
#ifndef _DOSKIT_STRINGS_H
#define _DOSKIT_STRINGS_H

#define __need_size_t
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

int strcasecmp(const char *__a, const char *__b);
int strncasecmp(const char *__a, const char *__b, size_t __count);

#ifdef __cplusplus
}
#endif

#endif
