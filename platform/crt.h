// The second seam: the C routines the portable code calls, from the standard
// headers. On the host they are the C library's; in a real-mode build they
// are the runtime's own (runtime/include/, on the include path of every
// program linked with doskit). The portable code keeps to these:
//   <string.h>  strlen strcpy strcmp strncmp strchr memcpy memmove memset memcmp
//   <math.h>    pow
// and the compiler may call memcpy, memmove and memset for plain copies.
#ifndef DOSKIT_PLATFORM_CRT_H
#define DOSKIT_PLATFORM_CRT_H

#include <math.h>
#include <stddef.h>
#include <string.h>

#endif
