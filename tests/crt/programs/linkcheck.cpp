// 53 KB of data: with the default 8 KB stack and 4 KB of heap it is more
// than a .COM holds, and the link must say so; with a 2 KB stack it fits.
#include <doskit.h>

#ifdef SMALL_STACK
DOSKIT_STACK_SIZE(2048);
#endif

// Read as volatile, so that the whole array is kept even when the program is
// optimised as a whole (a read of memory never written could be taken as 0).
extern volatile char data[53 * 1024];
volatile char data[53 * 1024];

int main(int argc, char **)
{
    return data[argc];
}
