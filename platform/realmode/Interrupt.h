// The one way real-mode code asks DOS (INT 21h) or the multiplex interrupt
// (INT 2Fh): load the registers a service takes, run the interrupt, and give
// back the carry flag and the four general registers as it left them. The
// services of platform.h and the runtime both go through it.
#ifndef DOSKIT_PLATFORM_REALMODE_INTERRUPT_H
#define DOSKIT_PLATFORM_REALMODE_INTERRUPT_H

#include <stdint.h>

#include "platform/platform.h"

namespace doskit {
namespace dos {

// The registers a service reads; those it does not read are 0.
struct Request {
    uint16_t ax, bx, cx, dx, si, di;
};

// Tiny model: DS = ES = CS, so a pointer's low 16 bits are its offset in
// the segment DOS reads through DS or ES.
inline uint16_t Offset(const void *pointer)
{
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(pointer));
}

template <int kVector>
inline Registers Interrupt(Request in)
{
    Registers out;
    uint16_t ax = in.ax, bx = in.bx, cx = in.cx, dx = in.dx, si = in.si, di = in.di;
    // SI and DI are taken as changed too: nothing is lost if DOS keeps them.
    asm volatile("int %[vector]"
                 : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx), "+S"(si), "+D"(di), "=@ccc"(out.carry)
                 : [vector] "i"(kVector)
                 : "memory");
    out.ax = ax;
    out.bx = bx;
    out.cx = cx;
    out.dx = dx;
    return out;
}

inline Registers Dos(Request in) { return Interrupt<0x21>(in); }

// Keeps what a service returns and clears the rest, as the seam promises.
inline Registers Keep(Registers r, bool bx, bool cx, bool dx)
{
    if (!bx)
        r.bx = 0;
    if (!cx)
        r.cx = 0;
    if (!dx)
        r.dx = 0;
    return r;
}

// INT 21h AH=4Ch: ends the program with the exit code in AL.
[[noreturn]] inline void Terminate(uint8_t code)
{
    Dos({static_cast<uint16_t>(0x4C00 | code), 0, 0, 0, 0, 0});
    __builtin_unreachable();
}

} // namespace dos
} // namespace doskit

#endif
