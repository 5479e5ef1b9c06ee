// The stand-in for DOS: a small INT 21h handler in assembly that hands each
// call made on the program's own stack to DosInterceptDecide, which records
// taken calls and answers them from the queue, and a far jump to DOS's own
// handler for everything else.
#include "support/realmode/DosIntercept.h"

#include <stddef.h>

#include "platform/realmode/FarMemory.h"

namespace doskit_test {

// The stack as the handler leaves it for the decision, lowest address first:
// the segment registers it pushed, then PUSHAD's eight registers, then what
// INT pushed. The decision reads the call's registers here and writes its
// answer back into them; the handler's pops and IRET hand them to the caller.
#pragma pack(push, 1)
struct InterruptFrame {
    uint16_t gs, fs, es, ds;
    uint32_t edi, esi, ebp, esp, ebx, edx, ecx, eax;
    uint16_t ip, cs, flags;
};
#pragma pack(pop)
static_assert(sizeof(InterruptFrame) == 46, "InterruptFrame layout");
static_assert(offsetof(InterruptFrame, edi) == 8, "InterruptFrame layout");
static_assert(offsetof(InterruptFrame, eax) == 36, "InterruptFrame layout");
static_assert(offsetof(InterruptFrame, ip) == 40, "InterruptFrame layout");
static_assert(offsetof(InterruptFrame, flags) == 44, "InterruptFrame layout");

namespace {

const uint16_t kCarry = 0x0001;

struct Taken {
    uint8_t function;
    uint8_t subfunction;
    bool anySubfunction;
};

bool active;
Taken taken[DosIntercept::kTakenFunctions];
uint16_t takenCount;
DosReply replies[DosIntercept::kQueuedReplies];
uint16_t replyCount;
uint16_t nextReply;
DosCall callLog[DosIntercept::kLoggedCalls];
uint16_t callCount;
const DosCall noCall = {};

} // namespace
} // namespace doskit_test

// DOS's own INT 21h vector, offset then segment: the form a far JMP or CALL
// through memory takes.
extern "C" uint16_t dos_intercept_old[2];
uint16_t dos_intercept_old[2];

extern "C" void dos_intercept_entry();
// Called from the handler's assembly, so it takes its argument on the stack
// whatever convention the rest of the program is compiled with.
extern "C" __attribute__((regparm(0))) uint32_t DosInterceptDecide(doskit_test::InterruptFrame *frame);

// The handler. Entered by INT with FLAGS, CS and IP on the caller's stack and
// interrupts off; CS is the program's own segment, the vector says so, but
// DS, ES and SS are the caller's. Plain 16-bit code, so that IRET, the pushes
// and the far jump have their 16-bit forms; .code16gcc is put back for the
// compiler's code that follows.
asm(R"(
    .pushsection .text.dos_intercept_entry,"ax",@progbits
    .code16
    .globl dos_intercept_entry
dos_intercept_entry:
    # The decision is compiled for the tiny model and runs on the caller's
    # stack, so it needs SS = CS. Every call the program makes has that; one
    # from anywhere else goes to DOS untouched.
    pushw   %ax
    pushw   %bx
    movw    %ss, %ax
    movw    %cs, %bx
    cmpw    %ax, %bx
    popw    %bx
    popw    %ax
    jne     2f
    # All of every register: the compiled code uses the 32-bit registers and
    # the caller may keep values in their high halves.
    pushal
    pushw   %ds
    pushw   %es
    pushw   %fs
    pushw   %gs
    movw    %cs, %ax
    movw    %ax, %ds
    movw    %ax, %es
    # The compiled code takes the direction flag as clear. The caller's
    # flags, interrupt flag included, come back from the frame.
    cld
    sti
    # ESP's high half is already 0: the caller is the program, whose start-up
    # cleared it. So SP is the frame's near address, and SS = DS.
    movzwl  %sp, %eax
    pushl   %eax
    calll   DosInterceptDecide
    addl    $4, %esp
    testl   %eax, %eax
    # Neither the segment pops nor POPAD change the flags TEST has set.
    popw    %gs
    popw    %fs
    popw    %es
    popw    %ds
    popal
    jnz     2f
    # Answered: IRET gives the caller the FLAGS of the frame, whose carry
    # the decision has set or cleared.
    iretw
    # To DOS with the caller's registers and INT's frame as they came: DOS
    # carries the call out and returns to the caller itself.
2:  ljmpw   *%cs:dos_intercept_old
    .code16gcc
    .popsection
)");

namespace doskit_test {
namespace {

uint16_t Low(uint32_t reg) { return static_cast<uint16_t>(reg); }

void SetLow(uint32_t &reg, uint16_t value) { reg = (reg & 0xFFFF0000u) | value; }

uint16_t CodeSegment()
{
    uint16_t segment;
    asm("movw %%cs, %0" : "=r"(segment));
    return segment;
}

// The caller's memory through FS, which the handler has saved.
using doskit::dos::FarByte;

void SetFarByte(uint16_t segment, uint16_t offset, uint8_t value)
{
    asm volatile("movw %0, %%fs\n\tmovb %2, %%fs:(%%bx)"
                 :
                 : "r"(segment), "b"(offset), "q"(value)
                 : "memory");
}

// The text at segment:offset up to its zero, cut to the room.
void CopyText(uint16_t segment, uint16_t offset, char *text)
{
    uint16_t n = 0;
    for (; n + 1 < kCallTextRoom; ++n) {
        text[n] = static_cast<char>(FarByte(segment, static_cast<uint16_t>(offset + n)));
        if (text[n] == 0)
            return;
    }
    text[n] = 0;
}

// A DOS call of the stand-in's own, made straight to DOS's handler so that it
// never meets the stand-in: PUSHF and a far call build the frame INT would.
// ES and DS are the compiled code's, so they are put back; DS is DOS's input
// for the calls that take it. Gives DOS's AX; *es and *bx receive ES and BX.
uint16_t CallDos(uint16_t ax, uint16_t ds, uint16_t dx, uint16_t *es, uint16_t *bx)
{
    uint16_t segment = ds, bxOut = 0;
    asm volatile("pushw %%ds\n\t"
                 "pushw %%es\n\t"
                 "movw %%si, %%ds\n\t"
                 "pushfw\n\t"
                 "lcallw *%%cs:dos_intercept_old\n\t"
                 "movw %%es, %%si\n\t"
                 "popw %%es\n\t"
                 "popw %%ds"
                 : "+a"(ax), "+b"(bxOut), "+d"(dx), "+S"(segment)
                 :
                 : "cx", "di", "memory", "cc");
    if (es)
        *es = segment;
    if (bx)
        *bx = bxOut;
    return ax;
}

// Puts DOS's vector back with function 25h, made straight to DOS.
void RemoveHandler()
{
    CallDos(0x2521, dos_intercept_old[1], dos_intercept_old[0], nullptr, nullptr);
    active = false;
}

bool IsTaken(uint16_t ax)
{
    uint8_t function = static_cast<uint8_t>(ax >> 8), subfunction = static_cast<uint8_t>(ax);
    for (uint16_t i = 0; i < takenCount; ++i) {
        if (taken[i].function == function && (taken[i].anySubfunction || taken[i].subfunction == subfunction))
            return true;
    }
    return false;
}

void Record(const InterruptFrame &frame)
{
    uint16_t n = callCount;
    if (callCount != 0xFFFF)
        ++callCount;
    if (n >= DosIntercept::kLoggedCalls)
        return;
    DosCall &call = callLog[n];
    call.in = {Low(frame.eax), Low(frame.ebx), Low(frame.ecx), Low(frame.edx),
               Low(frame.esi), Low(frame.edi), frame.ds,       frame.es};
    CopyText(frame.ds, call.in.dx, call.atDsDx);
    CopyText(frame.ds, call.in.si, call.atDsSi);
    CopyText(frame.es, call.in.di, call.atEsDi);
}

void WriteBytes(const InterruptFrame &frame, const DosReply &reply)
{
    uint16_t segment = frame.ds, offset = Low(frame.edx);
    if (reply.target == kAtDsSi) {
        offset = Low(frame.esi);
    } else if (reply.target == kAtEsDi) {
        segment = frame.es;
        offset = Low(frame.edi);
    } else if (reply.target == kAtTransferAddress) {
        CallDos(0x2F00, CodeSegment(), 0, &segment, &offset); // ES:BX
    }
    const uint8_t *bytes = static_cast<const uint8_t *>(reply.bytes);
    for (uint16_t i = 0; i < reply.count; ++i)
        SetFarByte(segment, static_cast<uint16_t>(offset + i), bytes[i]);
}

void Answer(InterruptFrame &frame, const DosReply &reply)
{
    if (reply.count != 0)
        WriteBytes(frame, reply);
    SetLow(frame.eax, reply.ax);
    if (reply.sets & DosReply::kBx)
        SetLow(frame.ebx, reply.out.bx);
    if (reply.sets & DosReply::kCx)
        SetLow(frame.ecx, reply.out.cx);
    if (reply.sets & DosReply::kDx)
        SetLow(frame.edx, reply.out.dx);
    if (reply.sets & DosReply::kSi)
        SetLow(frame.esi, reply.out.si);
    if (reply.sets & DosReply::kDi)
        SetLow(frame.edi, reply.out.di);
    if (reply.sets & DosReply::kEs)
        frame.es = reply.out.es;
    frame.flags = static_cast<uint16_t>(reply.carry ? (frame.flags | kCarry) : (frame.flags & ~kCarry));
}

const uint32_t kAnswered = 0;
const uint32_t kGoOnToDos = 1;

} // namespace
} // namespace doskit_test

// Called by the handler for each call made on the program's stack, with DS,
// ES and SS the program's: kAnswered when the frame now holds the answer.
extern "C" __attribute__((used, regparm(0))) uint32_t DosInterceptDecide(doskit_test::InterruptFrame *frame)
{
    using namespace doskit_test;
    uint16_t ax = Low(frame->eax);
    // The program is ending: DOS is about to free the memory the handler is in.
    if ((ax >> 8) == 0x4C) {
        RemoveHandler();
        return kGoOnToDos;
    }
    if (!IsTaken(ax))
        return kGoOnToDos;
    Record(*frame);
    if (nextReply == replyCount)
        return kGoOnToDos;
    const DosReply &reply = replies[nextReply++];
    if (reply.passOn)
        return kGoOnToDos;
    Answer(*frame, reply);
    return kAnswered;
}

namespace doskit_test {

DosReply &DosReply::Writes(DosReplyTarget where, const void *from, uint16_t length)
{
    target = where;
    bytes = from;
    count = length;
    return *this;
}

DosReply DosSuccess(uint16_t ax)
{
    DosReply reply;
    reply.ax = ax;
    return reply;
}

DosReply DosError(uint16_t error)
{
    DosReply reply;
    reply.carry = true;
    reply.ax = error;
    return reply;
}

DosReply DosPassOn()
{
    DosReply reply;
    reply.passOn = true;
    return reply;
}

DosIntercept::DosIntercept() : installed_(!active)
{
    if (!installed_)
        return;
    takenCount = 0;
    replyCount = 0;
    nextReply = 0;
    callCount = 0;
    // Function 35h gives the vector in ES:BX; ES is the compiled code's and
    // is put back. Nothing of ours is in front of DOS yet.
    uint16_t offset, segment;
    asm volatile("pushw %%es\n\t"
                 "int $0x21\n\t"
                 "movw %%es, %%dx\n\t"
                 "popw %%es"
                 : "=b"(offset), "=d"(segment)
                 : "a"(0x3521)
                 : "memory", "cc");
    dos_intercept_old[0] = offset;
    dos_intercept_old[1] = segment;
    active = true;
    // Function 25h takes the new vector in DS:DX, and DS is CS here.
    asm volatile("int $0x21"
                 :
                 : "a"(0x2521), "d"(static_cast<uint16_t>(reinterpret_cast<uintptr_t>(&dos_intercept_entry)))
                 : "memory", "cc");
}

DosIntercept::~DosIntercept()
{
    if (installed_ && active)
        RemoveHandler();
}

void DosIntercept::Take(uint8_t function)
{
    if (installed_ && takenCount < kTakenFunctions)
        taken[takenCount++] = {function, 0, true};
}

void DosIntercept::Take(uint8_t function, uint8_t subfunction)
{
    if (installed_ && takenCount < kTakenFunctions)
        taken[takenCount++] = {function, subfunction, false};
}

void DosIntercept::Reply(const DosReply &reply)
{
    if (installed_ && replyCount < kQueuedReplies)
        replies[replyCount++] = reply;
}

uint16_t DosIntercept::Calls() const { return installed_ ? callCount : 0; }

const DosCall &DosIntercept::Call(uint16_t n) const
{
    return installed_ && n < callCount && n < kLoggedCalls ? callLog[n] : noCall;
}

} // namespace doskit_test
