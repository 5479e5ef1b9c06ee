// The DOS services behind doskit's own calls, in real mode: each the DOS
// interrupt with the registers of DOS's published interface.
#include "platform/platform.h"
#include "platform/realmode/FarMemory.h"
#include "platform/realmode/Interrupt.h"

namespace doskit {
namespace dos {
namespace {

// The block's size from the memory control block DOS keeps in the paragraph
// before it ('M', or 'Z' for the last block; its size in paragraphs at 3).
uint16_t EnvironmentSize(uint16_t segment)
{
    uint16_t arena = static_cast<uint16_t>(segment - 1);
    uint8_t kind = FarByte(arena, 0);
    uint16_t paragraphs = FarWord(arena, 3);
    if ((kind != 'M' && kind != 'Z') || paragraphs >= kEnvironmentLimit / 16)
        return kEnvironmentLimit;
    return static_cast<uint16_t>(paragraphs * 16);
}

// The FCB services report in AL and set no carry.
Registers FcbCall(uint16_t ax, ExtendedFcb *fcb)
{
    Registers r = Keep(Dos({ax, 0, 0, Offset(fcb), 0, 0}), false, false, false);
    r.carry = false;
    r.ax &= 0xFF;
    return r;
}

} // namespace

// 59h changes CL, DX, SI, DI, BP, DS and ES too: the segments and BP are
// kept around it here.
Registers GetExtendedError()
{
    uint16_t ax = 0x5900, bx = 0, cx = 0, dx;
    asm volatile("pushw %%ds\n\t"
                 "pushw %%es\n\t"
                 "pushl %%ebp\n\t"
                 "int $0x21\n\t"
                 "popl %%ebp\n\t"
                 "popw %%es\n\t"
                 "popw %%ds"
                 : "+a"(ax), "+b"(bx), "+c"(cx), "=d"(dx)
                 :
                 : "si", "di", "memory", "cc");
    return {false, ax, bx, static_cast<uint16_t>(cx & 0xFF00), 0};
}

Registers GetBreakCheck()
{
    Registers r = Keep(Dos({0x3300, 0, 0, 0, 0, 0}), false, false, true);
    r.carry = false;
    r.ax = 0;
    r.dx &= 0xFF;
    return r;
}

Registers SetBreakCheck(bool on)
{
    Dos({0x3301, 0, 0, static_cast<uint16_t>(on ? 1 : 0), 0, 0});
    return {false, 0, 0, 0, 0};
}

Registers GetDosVersion()
{
    Registers r = Keep(Dos({0x3000, 0, 0, 0, 0, 0}), true, false, false);
    r.carry = false;
    r.bx &= 0xFF00;
    return r;
}

// 36h sets no carry: AX FFFFh stands for a drive that does not exist.
Registers GetFreeSpace(uint8_t drive)
{
    Registers r = Dos({0x3600, 0, 0, drive, 0, 0});
    r.carry = false;
    return r;
}

// A DOS without FAT32 does not know 7303h: it leaves the carry as it found
// it (set here first) or answers AX 7300h.
Registers GetExtendedFreeSpace(const char *root, ExtendedFreeSpace *space)
{
    uint16_t ax = 0x7303, cx = sizeof(ExtendedFreeSpace), dx = Offset(root), di = Offset(space);
    bool carry;
    asm volatile("stc\n\t"
                 "int $0x21"
                 : "+a"(ax), "+c"(cx), "+d"(dx), "+D"(di), "=@ccc"(carry)
                 :
                 : "bx", "si", "memory");
    if (!carry && ax == 0x7300)
        return {true, kInvalidFunction, 0, 0, 0};
    return {carry, carry ? ax : static_cast<uint16_t>(0), 0, 0, 0};
}

Registers SetFileDateTime(uint16_t handle, uint16_t time, uint16_t date)
{
    return Keep(Dos({0x5701, handle, time, date, 0, 0}), false, false, false);
}

// ES:DI is the buffer; ES already equals DS.
Registers TrueName(const char *path, char *buffer)
{
    return Keep(Dos({0x6000, 0, 0, 0, Offset(path), Offset(buffer)}), false, false, false);
}

Registers DuplicateHandle(uint16_t handle) { return Keep(Dos({0x4500, handle, 0, 0, 0, 0}), false, false, false); }

Registers ForceDuplicateHandle(uint16_t handle, uint16_t target)
{
    return Keep(Dos({0x4600, handle, target, 0, 0, 0}), false, false, false);
}

Registers IoctlDeviceInfo(uint16_t handle)
{
    Registers r = Dos({0x4400, handle, 0, 0, 0, 0});
    return Keep(r, false, false, !r.carry);
}

Registers FcbClose(ExtendedFcb *fcb) { return FcbCall(0x1000, fcb); }
Registers FcbDelete(ExtendedFcb *fcb) { return FcbCall(0x1300, fcb); }
Registers FcbCreate(ExtendedFcb *fcb) { return FcbCall(0x1600, fcb); }

Registers ReadEnvironment(uint16_t offset, char *buffer, uint16_t count)
{
    uint16_t segment = EnvironmentSegment();
    uint16_t size = segment == 0 ? 0 : EnvironmentSize(segment);
    uint16_t copied = 0;
    for (; copied < count && offset < size; ++copied, ++offset)
        buffer[copied] = static_cast<char>(FarByte(segment, offset));
    return {false, copied, 0, 0, 0};
}

Registers ReadCommandTail(char *buffer)
{
    uint16_t count = PspByte(0x80);
    if (count > kCommandTailRoom - 1)
        count = kCommandTailRoom - 1;
    for (uint16_t i = 0; i < count; ++i)
        buffer[i] = static_cast<char>(PspByte(static_cast<uint16_t>(0x81 + i)));
    buffer[count] = 0;
    return {false, count, 0, 0, 0};
}

} // namespace dos
} // namespace doskit
