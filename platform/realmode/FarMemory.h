// Reading memory outside the program's own data: the PSP, which starts the
// program's segment in the tiny model (CS = DS = ES = SS = PSP), so that its
// bytes lie below the data at near offsets 0-FFh, and any segment:offset,
// read through FS, which the compiled code never uses.
#ifndef DOSKIT_PLATFORM_REALMODE_FARMEMORY_H
#define DOSKIT_PLATFORM_REALMODE_FARMEMORY_H

#include <stdint.h>

namespace doskit {
namespace dos {

inline uint8_t PspByte(uint16_t offset)
{
    uint8_t value;
    asm volatile("movb (%%bx), %0" : "=q"(value) : "b"(offset) : "memory");
    return value;
}

inline uint16_t PspWord(uint16_t offset)
{
    return static_cast<uint16_t>(PspByte(offset) | PspByte(static_cast<uint16_t>(offset + 1)) << 8);
}

// The segment of the program's environment block, from PSP offset 2Ch; 0
// for none.
inline uint16_t EnvironmentSegment() { return PspWord(0x2C); }

inline uint8_t FarByte(uint16_t segment, uint16_t offset)
{
    uint8_t value;
    asm volatile("movw %1, %%fs\n\tmovb %%fs:(%%bx), %0" : "=q"(value) : "r"(segment), "b"(offset) : "memory");
    return value;
}

inline uint16_t FarWord(uint16_t segment, uint16_t offset)
{
    return static_cast<uint16_t>(FarByte(segment, offset) | FarByte(segment, static_cast<uint16_t>(offset + 1)) << 8);
}

} // namespace dos
} // namespace doskit

#endif
