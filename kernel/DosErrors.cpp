// The kernel calls on critical errors, the extended error and breaks.
#include "kernel/DosExtras.h"

#include "kernel/Result.h"
#include "platform/platform.h"

namespace doskit {

using kernel::ResultOf;

uint16_t DosInstallCriticalErrorHandler()
{
    dos::HookCriticalErrors(true);
    return 0;
}

uint16_t DosRestoreCriticalErrorHandler()
{
    dos::HookCriticalErrors(false);
    return 0;
}

uint16_t DosQExtendedError(ExtendedError *pError)
{
    dos::Registers r = dos::GetExtendedError();
    if (pError) {
        pError->error = r.ax;
        pError->errorClass = static_cast<uint8_t>(r.bx >> 8);
        pError->action = static_cast<uint8_t>(r.bx);
        pError->locus = static_cast<uint8_t>(r.cx >> 8);
    }
    return 0;
}

uint16_t DosInstallBreakHandler()
{
    return ResultOf(dos::HookBreak(true));
}

uint16_t DosRestoreBreakHandler()
{
    dos::HookBreak(false);
    return 0;
}

bool DosBreakSeen()
{
    return dos::TakeBreak().ax != 0;
}

uint16_t DosQBreakCheck(bool *pfOn)
{
    dos::Registers r = dos::GetBreakCheck();
    if (pfOn)
        *pfOn = (r.dx & 0xFF) != 0;
    return 0;
}

uint16_t DosSetBreakCheck(bool fOn)
{
    dos::SetBreakCheck(fOn);
    return 0;
}

} // namespace doskit
