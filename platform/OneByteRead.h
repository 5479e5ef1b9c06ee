// A one-byte read served inline, in the caller, from what the platform
// already holds in memory: ReadOneHeld(handle, byte) does exactly what
// ReadHandle(handle, &byte, 1) would do when that reads one byte without
// asking anything (the byte, the pointer moved on by one, nothing else), or
// does nothing and says so. The kernel's one-byte read asks it first and goes
// to the seam only when it says no; where kOneByteReadsHeld is false it never
// serves, and the kernel's read is the plain call.
#ifndef DOSKIT_PLATFORM_ONEBYTEREAD_H
#define DOSKIT_PLATFORM_ONEBYTEREAD_H

#include <stdint.h>

#if defined(DOSKIT_HOSTED)
#include "platform/hosted/state/ReadWindow.h"
#endif

namespace doskit {
namespace dos {

#if defined(DOSKIT_HOSTED)
// Through the handle's read window, armed only while no injected fault can be.
const bool kOneByteReadsHeld = true;
inline bool ReadOneHeld(uint16_t handle, char &byte) { return hosted::ReadOneThroughWindow(handle, &byte); }
#else
// Real DOS holds nothing a program can read without an interrupt.
const bool kOneByteReadsHeld = false;
inline bool ReadOneHeld(uint16_t, char &) { return false; }
#endif

} // namespace dos
} // namespace doskit

#endif
