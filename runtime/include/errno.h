/* The error number the C routines set, with the host's numbers. */
#ifndef _DOSKIT_ERRNO_H
#define _DOSKIT_ERRNO_H

#define ENOMEM 12
#define EINVAL 22
#define EDOM 33
#define ERANGE 34
#define EILSEQ 84

#ifdef __cplusplus
extern "C" {
#endif

extern int errno;

#ifdef __cplusplus
}
#endif

#endif
