// The handlers doskit puts in front of DOS's critical-error (INT 24h) and
// break (INT 23h) vectors, and the calls that put them in and take them out
// again (INT 21h 35h reads a vector as ES:BX, 25h sets it from DS:DX). DOS
// also puts both vectors back from the PSP when the program ends.
#include "platform/platform.h"
#include "platform/realmode/Interrupt.h"

extern "C" void doskit_break_handler();
extern "C" void doskit_critical_handler();

// Both handlers run on DOS's stack with DS unknown: they touch only their
// own segment (CS, the program's own in the tiny model) and, for INT 24h, AL.
// The break handler notes the break and returns with IRET, so DOS carries on
// with the call it was making instead of ending the program. The critical
// handler answers "fail" (3) when DOS allows it (AH bit 3), so the call gives
// an error; else "ignore" (0) when allowed (bit 5), since DOS would turn a
// fail it does not allow into ending the program; else fail all the same.
asm(R"(
    .pushsection .data
doskit_break_seen:
    .byte 0
    .popsection
    .pushsection .text
    .code16
doskit_break_handler:
    movb $1, %cs:doskit_break_seen
    iretw
doskit_critical_handler:
    movb $3, %al
    testb $0x08, %ah
    jnz 1f
    testb $0x20, %ah
    jz 1f
    movb $0, %al
1:  iretw
    .code16gcc
    .popsection
)");

namespace doskit {
namespace dos {
namespace {

struct Vector {
    uint16_t offset;
    uint16_t segment;
};

Vector GetVector(uint8_t number)
{
    Vector vector;
    uint16_t ax = static_cast<uint16_t>(0x3500 | number);
    asm volatile("pushw %%es\n\t"
                 "int $0x21\n\t"
                 "movw %%es, %%dx\n\t"
                 "popw %%es"
                 : "+a"(ax), "=b"(vector.offset), "=d"(vector.segment)
                 :
                 : "memory", "cc");
    return vector;
}

void SetVector(uint8_t number, Vector vector)
{
    uint16_t ax = static_cast<uint16_t>(0x2500 | number);
    asm volatile("pushw %%ds\n\t"
                 "movw %%cx, %%ds\n\t"
                 "int $0x21\n\t"
                 "popw %%ds"
                 : "+a"(ax)
                 : "c"(vector.segment), "d"(vector.offset)
                 : "memory", "cc");
}

uint16_t OwnSegment()
{
    uint16_t segment;
    asm("movw %%cs, %0" : "=r"(segment));
    return segment;
}

// The vector found before each hook went in, while it is in.
struct Hook {
    uint8_t number;
    void (*handler)();
    bool in;
    Vector before;
};

Hook criticalHook = {0x24, doskit_critical_handler, false, {0, 0}};
Hook breakHook = {0x23, doskit_break_handler, false, {0, 0}};

Registers Place(Hook &hook, bool in)
{
    if (in && !hook.in) {
        hook.before = GetVector(hook.number);
        SetVector(hook.number, {Offset(reinterpret_cast<const void *>(hook.handler)), OwnSegment()});
        hook.in = true;
    } else if (!in && hook.in) {
        SetVector(hook.number, hook.before);
        hook.in = false;
    }
    return {false, 0, 0, 0, 0};
}

} // namespace

Registers HookCriticalErrors(bool hook) { return Place(criticalHook, hook); }

Registers HookBreak(bool hook) { return Place(breakHook, hook); }

// One exchange, so that a break noted between reading and clearing is not lost.
Registers TakeBreak()
{
    uint8_t seen = 0;
    asm volatile("xchgb %0, doskit_break_seen" : "+q"(seen) : : "memory");
    return {false, seen, 0, 0, 0};
}

} // namespace dos
} // namespace doskit
