#include "platform/hosted/services/Faults.h"

#include "platform/hosted/state/ReadWindow.h"

namespace doskit {
namespace hosted {

namespace {

// The error for the next call of each service; 0 for none.
uint16_t pending[kServiceCount];
// The calls of fallible services still to go before the nth-call fault;
// 0 for none.
uint32_t callsToFault;
uint16_t nthCallError;

bool InTable(DosService service)
{
    int index = static_cast<int>(service);
    return index >= 0 && index < kServiceCount;
}

// Services without an error return on DOS.
bool CanFail(DosService service)
{
    switch (service) {
    case DosService::SelectDisk:
    case DosService::CurrentDisk:
    case DosService::SetTransferAddress:
    case DosService::CdromInstalled:
    case DosService::GetExtendedError:
    case DosService::HookCriticalErrors:
    case DosService::HookBreak:
    case DosService::TakeBreak:
    case DosService::GetBreakCheck:
    case DosService::SetBreakCheck:
    case DosService::GetDosVersion:
    case DosService::ReadEnvironment:
    case DosService::ReadCommandTail:
        return false;
    default:
        return true;
    }
}

} // namespace

bool faultsMayBeArmed = false;

namespace {

// Sets the flag, and disarms every read window (none is armed while it is
// set), so that a read served by a window needs no look at the faults.
void FaultMayBeArmed()
{
    faultsMayBeArmed = true;
    DisarmAllWindows();
}

} // namespace

bool TakeInjectedFault(DosService service, uint16_t &error)
{
    if (!InTable(service))
        return false;
    if (callsToFault > 0 && CanFail(service) && --callsToFault == 0) {
        error = nthCallError;
        return true;
    }
    uint16_t &slot = pending[static_cast<int>(service)];
    if (slot == 0)
        return false;
    error = slot;
    slot = 0;
    return true;
}

void ClearInjectedFaults()
{
    for (uint16_t &slot : pending)
        slot = 0;
    callsToFault = 0;
    faultsMayBeArmed = false;
}

} // namespace hosted

void FailNextCall(DosService service, uint16_t error)
{
    if (hosted::InTable(service)) {
        hosted::pending[static_cast<int>(service)] = error;
        hosted::FaultMayBeArmed();
    }
}

void FailNthCall(uint32_t n, uint16_t error)
{
    hosted::callsToFault = n;
    hosted::nthCallError = error;
    hosted::FaultMayBeArmed();
}

bool NthCallFaultPending()
{
    return hosted::callsToFault > 0;
}

} // namespace doskit
