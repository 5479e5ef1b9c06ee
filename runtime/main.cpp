// The C entry of a .COM: makes the stack's room and the heap before the
// static constructors, builds argc/argv from the PSP, calls main and ends
// the program with what main returns, as exit does.
#include <stdint.h>
#include <stdlib.h>

#include "args.h"
#include "heap.h"
#include "platform/realmode/FarMemory.h"
#include "stack.h"

extern "C" char __bss_end[];
int main(int argc, char **argv);

namespace dos = doskit::dos;

namespace {

// A tail of 126 characters holds at most 63 arguments.
const int kMaxArguments = 64;
const uint16_t kTailCount = 0x80;
const uint16_t kTailText = 0x81;
const uint16_t kMaxTail = 126;
const uint16_t kMaxEnvironment = 0x8000;

char commandTail[kMaxTail + 2];
char programPath[80];
char *arguments[kMaxArguments + 1];
int argumentCount;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char TailChar(unsigned index) { return static_cast<char>(dos::PspByte(static_cast<uint16_t>(kTailText + index))); }

// argv[0]: the program's path. The environment block is a run of
// zero-terminated strings ended by an empty one; a word follows, the count of
// strings after it (1 from DOS 3 on), and then the path. With no environment,
// or no path after it, argv[0] is empty.
void ReadProgramPath()
{
    programPath[0] = 0;
    uint16_t segment = dos::EnvironmentSegment();
    if (segment == 0)
        return;
    uint16_t at = 0;
    while (at < kMaxEnvironment && dos::FarByte(segment, at) != 0) {
        while (at < kMaxEnvironment && dos::FarByte(segment, at) != 0)
            ++at;
        ++at;
    }
    if (at >= kMaxEnvironment)
        return;
    ++at;
    uint16_t strings = dos::FarWord(segment, at);
    if (strings == 0)
        return;
    at = static_cast<uint16_t>(at + 2);
    unsigned n = 0;
    for (; n + 1 < sizeof programPath; ++n) {
        char c = static_cast<char>(dos::FarByte(segment, static_cast<uint16_t>(at + n)));
        if (c == 0)
            break;
        programPath[n] = c;
    }
    programPath[n] = 0;
}

// The PSP command tail at 80h: a count, the text (with the blank that
// followed the program's name), then 0Dh. Arguments are split at blanks; a
// double-quoted piece keeps its blanks and loses the quotes, so "a b"c is the
// one argument `a bc` and "" an empty argument.
int SplitCommandTail()
{
    unsigned count = dos::PspByte(kTailCount);
    if (count > kMaxTail)
        count = kMaxTail;
    int argc = 1;
    arguments[0] = programPath;
    unsigned in = 0, out = 0;
    while (in < count) {
        while (in < count && IsBlank(TailChar(in)))
            ++in;
        if (in >= count || TailChar(in) == '\r' || argc == kMaxArguments)
            break;
        arguments[argc++] = &commandTail[out];
        bool quoted = false;
        for (; in < count; ++in) {
            char c = TailChar(in);
            if (c == '\r' || (!quoted && IsBlank(c)))
                break;
            if (c == '"')
                quoted = !quoted;
            else
                commandTail[out++] = c;
        }
        // Each argument's terminator stands for a blank or the end of the
        // tail, so the text never outgrows count + 1 bytes.
        commandTail[out++] = 0;
    }
    arguments[argc] = nullptr;
    return argc;
}

} // namespace

// Static constructors may allocate, so the heap is made before any of them
// runs (the lowest priority an application may use comes first).
__attribute__((constructor(101))) static void MakeHeap()
{
    rt::HeapInit(__bss_end, reinterpret_cast<void *>(rt::MakeStack()));
}

int rt::ArgumentCount() { return argumentCount; }
char **rt::ArgumentVector() { return arguments; }

extern "C" [[noreturn]] void rt_main()
{
    ReadProgramPath();
    argumentCount = SplitCommandTail();
    exit(main(argumentCount, arguments));
}
