// The few DOS services the runtime itself needs (output, exit, PSP access).
#ifndef DOSKIT_RUNTIME_DOS_H
#define DOSKIT_RUNTIME_DOS_H

#include <stdint.h>

namespace rt {

// INT 21h AH=40h: write count bytes to handle; returns the count written, 0 on failure.
inline uint16_t WriteHandle(uint16_t handle, const void *buffer, uint16_t count)
{
    uint16_t ax;
    uint8_t carry;
    asm volatile("int $0x21\n\tsetc %1"
                 : "=a"(ax), "=qm"(carry)
                 : "a"(0x4000), "b"(handle), "c"(count), "d"(buffer)
                 : "memory", "cc");
    return carry ? 0 : ax;
}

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
