// Fault injection: the next call of a chosen service fails with a chosen DOS error.
#ifndef DOSKIT_PLATFORM_HOSTED_SERVICES_FAULTS_H
#define DOSKIT_PLATFORM_HOSTED_SERVICES_FAULTS_H

#include "platform/hosted/HostDos.h"

#include <stdint.h>

namespace doskit {
namespace hosted {

// => true and the error once after FailNextCall(service, error).
bool TakeInjectedFault(DosService service, uint16_t &error);
void ClearInjectedFaults();

} // namespace hosted
} // namespace doskit

#endif
