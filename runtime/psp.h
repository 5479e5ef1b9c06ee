// Reading the PSP and the environment block, which lie outside the
// program's own data.
#ifndef DOSKIT_RUNTIME_PSP_H
#define DOSKIT_RUNTIME_PSP_H

#include <stdint.h>

namespace rt {

// The PSP's segment is the program's own: in a .COM, CS = DS = ES = SS = PSP.
// Reads a byte of the PSP, below the program's own memory.
inline uint8_t PspByte(uint16_t offset)
{
    uint8_t value;
    asm volatile("movb (%%bx), %0" : "=q"(value) : "b"(offset) : "memory");
    return value;
}

// The word at offset 2Ch of the PSP: the environment block's segment.
inline uint16_t EnvironmentSegment()
{
    return static_cast<uint16_t>(PspByte(0x2C) | (PspByte(0x2D) << 8));
}

// Reads a byte at segment:offset through FS, which the compiler never uses.
inline uint8_t FarByte(uint16_t segment, uint16_t offset)
{
    uint8_t value;
    asm volatile("movw %1, %%fs\n\tmovb %%fs:(%%bx), %0"
                 : "=q"(value)
                 : "r"(segment), "b"(offset)
                 : "memory");
    return value;
}

} // namespace rt

#endif
