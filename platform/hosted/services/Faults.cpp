#include "platform/hosted/services/Faults.h"

namespace doskit {
namespace hosted {

namespace {
const int kServiceCount = static_cast<int>(DosService::CdromDriveCheck) + 1;
uint16_t pending[kServiceCount];
} // namespace

bool TakeInjectedFault(DosService service, uint16_t &error)
{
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
}

} // namespace hosted

void FailNextCall(DosService service, uint16_t error)
{
    int index = static_cast<int>(service);
    if (index >= 0 && index < hosted::kServiceCount)
        hosted::pending[index] = error;
}

} // namespace doskit
