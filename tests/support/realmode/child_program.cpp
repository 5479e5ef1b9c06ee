// Runs the child under DOS: its image, built into this file, is written to
// the scratch drive; handles 0, 1 and 2 are made to stand for scratch files
// for the time of an EXEC (INT 21h 4B00h), which the child inherits, and its
// exit code comes from INT 21h 4Dh.
#include "support/ChildProgram.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "platform/realmode/Interrupt.h"
#include "support/ScratchFiles.h"

// The child's .COM image (CRT_CHILD_IMAGE, set by the build).
asm(".pushsection .rodata.crt_child_image,\"a\"\n"
    "crt_child_image:\n"
    ".incbin \"" CRT_CHILD_IMAGE "\"\n"
    "crt_child_image_end:\n"
    ".popsection");
extern "C" const char crt_child_image[], crt_child_image_end[];

namespace doskit_test {
namespace {

using doskit::dos::Dos;
using doskit::dos::Offset;
using doskit::dos::Registers;

const char kProgram[] = "C:\\CRTCHILD.COM";
const char kInput[] = "C:\\CHILD.IN";
const char kOutput[] = "C:\\CHILD.OUT";

struct ExecParameters {
    uint16_t environment;  // a segment
    uint16_t tail[2];      // offset, segment
    uint16_t fcb1[2];
    uint16_t fcb2[2];
} __attribute__((packed));

// The environment block must start a paragraph.
alignas(16) char environmentBlock[1024];
char tail[128];
char blankFcb[16];
uint16_t stackBeforeExec;

uint16_t Segment()
{
    uint16_t cs;
    asm("movw %%cs, %0" : "=r"(cs));
    return cs;
}

// EXEC keeps only CS:IP for certain (DOS 3 and later restore SS:SP too): the
// stack and data segments come back from CS.
bool Exec(const char *program, ExecParameters *parameters)
{
    uint16_t ax = 0x4B00, bx = Offset(parameters), dx = Offset(program);
    bool failed;
    asm volatile("pushl %%ebp\n\t"
                 "movw %%sp, %[saved]\n\t"
                 "int $0x21\n\t"
                 "movw %%cs, %%bp\n\t"
                 "movw %%bp, %%ss\n\t"
                 "movw %%cs:%[saved], %%sp\n\t"
                 "movw %%bp, %%ds\n\t"
                 "movw %%bp, %%es\n\t"
                 "movzwl %%sp, %%esp\n\t"
                 "popl %%ebp\n\t"
                 "cld"
                 : "+a"(ax), "+b"(bx), "+d"(dx), "=@ccc"(failed), [saved] "+m"(stackBeforeExec)
                 :
                 : "ecx", "esi", "edi", "memory");
    return !failed;
}

// Handle of a file opened (3Dh) or created (3Ch), or -1.
int Open(const char *path, bool create)
{
    Registers r = Dos({static_cast<uint16_t>(create ? 0x3C00 : 0x3D00), 0, 0, Offset(path), 0, 0});
    return r.carry ? -1 : r.ax;
}

void Close(int handle) { Dos({0x3E00, static_cast<uint16_t>(handle), 0, 0, 0, 0}); }

// Makes handle `to` stand for what `from` stands for (46h).
void Redirect(int from, uint16_t to) { Dos({0x4600, static_cast<uint16_t>(from), to, 0, 0, 0}); }

int Duplicate(uint16_t handle)
{
    Registers r = Dos({0x4500, handle, 0, 0, 0, 0});
    return r.carry ? -1 : r.ax;
}

bool MakeEnvironment(const char *const *environment)
{
    size_t at = 0;
    for (; *environment != nullptr; ++environment) {
        size_t length = strlen(*environment) + 1;
        if (at + length + 1 > sizeof environmentBlock)
            return false;
        memcpy(environmentBlock + at, *environment, length);
        at += length;
    }
    environmentBlock[at] = 0;
    return true;
}

bool RunWithHandles(int input, int output, ExecParameters *parameters)
{
    int saved[3] = {Duplicate(0), Duplicate(1), Duplicate(2)};
    Redirect(input, 0);
    Redirect(output, 1);
    Redirect(output, 2);
    bool started = Exec(kProgram, parameters);
    for (uint16_t h = 0; h < 3; ++h) {
        Redirect(saved[h], h);
        Close(saved[h]);
    }
    return started;
}

} // namespace

bool RunChild(const char *arguments, const char *input, const char *const *environment, ChildRun *run)
{
    run->code = -1;
    run->length = 0;
    run->output[0] = 0;
    size_t length = strlen(arguments);
    if (length + 2 > sizeof tail || !MakeEnvironment(environment))
        return false;
    tail[0] = static_cast<char>(length + 1);
    tail[1] = ' ';
    memcpy(tail + 2, arguments, length);
    tail[length + 2] = '\r';
    uint16_t imageSize = static_cast<uint16_t>(crt_child_image_end - crt_child_image);
    if (WriteFile(kProgram, crt_child_image, imageSize) != 0 || WriteFile(kInput, input) != 0)
        return false;

    // A .COM holds all memory: it keeps its 64 KB and gives the rest back
    // for the child.
    Dos({0x4A00, 0x1000, 0, 0, 0, 0});
    uint16_t segment = Segment();
    ExecParameters parameters = {
        static_cast<uint16_t>(segment + Offset(environmentBlock) / 16),
        {Offset(tail), segment},
        {Offset(blankFcb), segment},
        {Offset(blankFcb), segment},
    };
    fflush(stdout);
    int in = Open(kInput, false);
    int out = Open(kOutput, true);
    bool started = in >= 0 && out >= 0 && RunWithHandles(in, out, &parameters);
    if (in >= 0)
        Close(in);
    if (out >= 0)
        Close(out);
    if (!started)
        return false;
    // AH is how it ended: 0 by itself, else Ctrl-C, a critical error or resident.
    uint16_t ended = Dos({0x4D00, 0, 0, 0, 0, 0}).ax;
    run->code = (ended >> 8) == 0 ? (ended & 0xFF) : -1;

    uint16_t count = 0;
    if (ReadFile(kOutput, run->output, sizeof run->output - 1, &count) != 0)
        return false;
    run->length = count;
    run->output[count] = 0;
    return true;
}

const char *LineEnd() { return "\r\n"; }

bool ChildHasDoskitRuntime() { return true; }

} // namespace doskit_test
