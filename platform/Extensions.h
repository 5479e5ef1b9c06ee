// What a target adds to the public API: on the host, the hosted DOS's drive
// table and controls; in real mode, the stack size a program may set.
#ifndef DOSKIT_PLATFORM_EXTENSIONS_H
#define DOSKIT_PLATFORM_EXTENSIONS_H

#if defined(DOSKIT_HOSTED)
#include "hosted/HostDos.h"
#endif

// DOSKIT_STACK_SIZE(bytes);  written once, at file scope in one source of a
// program, sets the size of its real-mode stack: 1024 to 61440 bytes, 8192
// when no source sets it. The heap gets what the stack leaves of the 64 KB
// segment, and the link fails when that is under 4 KB. The host's programs
// have the system's stack: there it only checks its argument.
#if defined(DOSKIT_REALMODE)
#define DOSKIT_STACK_SIZE(bytes)                                                                  \
    static_assert((bytes) >= 1024 && (bytes) <= 0xF000, "DOSKIT_STACK_SIZE: 1024 to 61440 bytes"); \
    __attribute__((used)) static void DoskitStackSizeSymbol()                                     \
    {                                                                                             \
        asm(".globl doskit_stack_size\n\t.set doskit_stack_size, %c0" : : "i"((bytes) & ~1));     \
    }                                                                                             \
    static_assert(true, "")
#else
#define DOSKIT_STACK_SIZE(bytes) static_assert((bytes) >= 1024 && (bytes) <= 0xF000, "DOSKIT_STACK_SIZE: 1024 to 61440 bytes")
#endif

#endif
