// Fault injection: the next call of a chosen service, or the nth call of any
// service DOS can fail, fails with a chosen DOS error.
#ifndef DOSKIT_PLATFORM_HOSTED_SERVICES_FAULTS_H
#define DOSKIT_PLATFORM_HOSTED_SERVICES_FAULTS_H

#include "platform/hosted/HostDos.h"

#include <stdint.h>

namespace doskit {
namespace hosted {

const int kServiceCount = static_cast<int>(DosService::Count);

// => true and the error when this call of `service` is to fail; each fault
// set is taken once.
bool TakeInjectedFault(DosService service, uint16_t &error);
void ClearInjectedFaults();

// Set by every fault armed, cleared with them all: while it is false no call
// can be one to fail, so a service's fast path need not ask. No read window
// (state/ReadWindow.h) is armed while it is set.
extern bool faultsMayBeArmed;
inline bool FaultsMayBeArmed() { return faultsMayBeArmed; }

} // namespace hosted
} // namespace doskit

#endif
