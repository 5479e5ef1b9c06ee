/* Character classes and case in the "C" locale: ASCII only, so bytes from
   80h up belong to no class and keep their case. */
#ifndef _DOSKIT_CTYPE_H
#define _DOSKIT_CTYPE_H

#ifdef __cplusplus
extern "C" {
#endif

int isalnum(int __c);
int isalpha(int __c);
int isblank(int __c);
int iscntrl(int __c);
int isdigit(int __c);
int isgraph(int __c);
int islower(int __c);
int isprint(int __c);
int ispunct(int __c);
int isspace(int __c);
int isupper(int __c);
int isxdigit(int __c);
int tolower(int __c);
int toupper(int __c);

#ifdef __cplusplus
}
#endif

#endif
