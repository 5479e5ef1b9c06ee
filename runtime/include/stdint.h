/* The exact-width integer types, as the compiler defines them. */
#ifndef _DOSKIT_STDINT_H
#define _DOSKIT_STDINT_H

#include <stdint-gcc.h>

#endif
