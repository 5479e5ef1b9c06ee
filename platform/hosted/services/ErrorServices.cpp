// The extended error, the critical-error and break handlers, and DOS's
// break checking, on the host. The break handler is a SIGINT handler that
// notes the signal, so Ctrl-C at the terminal reaches the program as a break
// it polls instead of ending it.
#include "platform/hosted/services/HostServices.h"

#include "platform/hosted/services/ServiceResult.h"
#include "platform/hosted/state/ErrorState.h"

#include <atomic>
#include <signal.h>

namespace doskit {
namespace hosted {

namespace {

std::atomic<bool> breakSeen(false);
bool breakHookIn = false;
struct sigaction before;
bool breakChecking = false;

extern "C" void NoteBreak(int)
{
    breakSeen.store(true);
}

} // namespace

Registers GetExtendedError()
{
    DosError error = LastExtendedError();
    ErrorDetails details = DetailsOf(error);
    if (error == kOk)
        details = {0, 0, 0};
    return Success(error, static_cast<uint16_t>(details.errorClass << 8 | details.action),
                   static_cast<uint16_t>(details.locus << 8));
}

Registers HookCriticalErrors(bool hook)
{
    SetFailHandlerIn(hook);
    return Success();
}

Registers HookBreak(bool hook)
{
    if (hook && !breakHookIn) {
        struct sigaction noting = {};
        noting.sa_handler = NoteBreak;
        noting.sa_flags = SA_RESTART;
        sigemptyset(&noting.sa_mask);
        if (sigaction(SIGINT, &noting, &before) != 0)
            return Failure(kInvalidFunction);
        breakHookIn = true;
    } else if (!hook && breakHookIn) {
        sigaction(SIGINT, &before, nullptr);
        breakHookIn = false;
    }
    return Success();
}

Registers TakeBreak()
{
    return Success(breakSeen.exchange(false) ? 1 : 0);
}

Registers GetBreakCheck()
{
    return Success(0, 0, 0, breakChecking ? 1 : 0);
}

Registers SetBreakCheck(bool on)
{
    breakChecking = on;
    return Success();
}

void ResetBreakState()
{
    HookBreak(false);
    breakSeen.store(false);
    breakChecking = false;
}

} // namespace hosted
} // namespace doskit
