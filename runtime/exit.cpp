// Ending the program: exit runs what atexit and the static objects
// registered, last first, then the destructor functions of .fini_array,
// flushes stdout and ends with INT 21h 4Ch.
#include <stdint.h>
#include <stdlib.h>

#include "platform/realmode/Interrupt.h"
#include "stack.h"
#include "stream.h"

extern "C" {
extern void (*__fini_array_start[])();
extern void (*__fini_array_end[])();
}

namespace {

struct Handler {
    void (*function)(void *);
    void *argument;
};

// The first 32 handlers need no memory, as C asks of atexit; more come in
// blocks from the heap.
struct Handlers {
    Handlers *older;
    unsigned count;
    Handler list[32];
};

Handlers first;
Handlers *newest = &first;

void CallPlain(void *function) { reinterpret_cast<void (*)()>(function)(); }

void RunHandlers()
{
    // A handler may register another: it runs next.
    for (Handlers *h = newest; h != nullptr; h = newest) {
        if (h->count == 0) {
            newest = h->older;
            continue;
        }
        Handler next = h->list[--h->count];
        next.function(next.argument);
    }
    for (void (**f)() = __fini_array_end; f != __fini_array_start;)
        (*--f)();
}

} // namespace

extern "C" {

// Static objects register their destructors here as they are made.
int __cxa_atexit(void (*function)(void *), void *argument, void *)
{
    if (newest == nullptr)
        return -1;  // exit has run every handler already
    if (newest->count == sizeof newest->list / sizeof newest->list[0]) {
        Handlers *more = static_cast<Handlers *>(malloc(sizeof(Handlers)));
        if (more == nullptr)
            return -1;
        more->older = newest;
        more->count = 0;
        newest = more;
    }
    newest->list[newest->count++] = {function, argument};
    return 0;
}

int atexit(void (*function)()) { return __cxa_atexit(CallPlain, reinterpret_cast<void *>(function), nullptr); }

void exit(int code)
{
    // A stack that overflowed may have spoilt what the handlers use.
    rt::CheckStack();
    RunHandlers();
    if (rt::FlushStandardOutput)
        rt::FlushStandardOutput();
    rt::CheckStack();
    doskit::dos::Terminate(static_cast<uint8_t>(code));
}

void _Exit(int code) { doskit::dos::Terminate(static_cast<uint8_t>(code)); }

void abort()
{
    static const char message[] = "Abnormal program termination\r\n";
    if (rt::FlushStandardOutput)
        rt::FlushStandardOutput();
    doskit::dos::WriteHandle(2, message, sizeof message - 1);
    doskit::dos::Terminate(3);
}

} // extern "C"
