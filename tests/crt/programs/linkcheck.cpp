// 53 KB of data: with the default 8 KB stack and 4 KB of heap it is more
// than a .COM holds, and the link must say so; with a 2 KB stack it fits.
#include <doskit.h>

#ifdef SMALL_STACK
DOSKIT_STACK_SIZE(2048);
#endif

// Of external linkage, so that the compiler keeps it whole.
extern char data[53 * 1024];
char data[53 * 1024];

int main(int argc, char **)
{
    return data[argc];
}
