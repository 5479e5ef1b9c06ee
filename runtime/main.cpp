// The C entry of a .COM: sets up the heap, builds argc/argv from the PSP and
// calls main.
#include <stdint.h>

#include "dos.h"
#include "heap.h"

extern "C" char __bss_end[];
int main(int argc, char **argv);

namespace {

const int kMaxArguments = 64;
const uint16_t kStackReserve = 8192;

char commandTail[128];
char programPath[80];
char *arguments[kMaxArguments + 1];

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// argv[0]: the program's path, which follows the environment block's double
// zero and a word holding the count of strings after it.
void ReadProgramPath()
{
    uint16_t segment = rt::EnvironmentSegment();
    uint16_t at = 0;
    while (at < 0x7FFF && !(rt::FarByte(segment, at) == 0 && rt::FarByte(segment, at + 1) == 0))
        ++at;
    at += 4;
    unsigned n = 0;
    for (; n + 1 < sizeof programPath; ++n) {
        char c = static_cast<char>(rt::FarByte(segment, static_cast<uint16_t>(at + n)));
        if (c == 0)
            break;
        programPath[n] = c;
    }
    programPath[n] = 0;
}

// The PSP command tail at 80h: a count, the text, then 0Dh. Arguments are
// split at blanks; a double-quoted piece keeps its blanks and loses the quotes.
int SplitCommandTail()
{
    unsigned count = rt::PspByte(0x80);
    if (count > 126)
        count = 126;
    int argc = 1;
    arguments[0] = programPath;
    unsigned in = 0, out = 0;
    while (in < count) {
        while (in < count && IsBlank(static_cast<char>(rt::PspByte(static_cast<uint16_t>(0x81 + in)))))
            ++in;
        if (in >= count || rt::PspByte(static_cast<uint16_t>(0x81 + in)) == 0x0D)
            break;
        if (argc == kMaxArguments)
            break;
        arguments[argc++] = &commandTail[out];
        bool quoted = false;
        while (in < count) {
            char c = static_cast<char>(rt::PspByte(static_cast<uint16_t>(0x81 + in)));
            if (c == 0x0D || (!quoted && IsBlank(c)))
                break;
            ++in;
            if (c == '"')
                quoted = !quoted;
            else
                commandTail[out++] = c;
        }
        commandTail[out++] = 0;
    }
    arguments[argc] = nullptr;
    return argc;
}

} // namespace

extern "C" int rt_main()
{
    uintptr_t stackPointer;
    asm volatile("movl %%esp, %0" : "=r"(stackPointer));
    rt::HeapInit(__bss_end, reinterpret_cast<void *>(stackPointer - kStackReserve));
    ReadProgramPath();
    int argc = SplitCommandTail();
    return main(argc, arguments);
}
