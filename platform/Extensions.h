// What a target adds to the public API: on the host, the hosted DOS's drive
// table and controls; in real mode, nothing.
#ifndef DOSKIT_PLATFORM_EXTENSIONS_H
#define DOSKIT_PLATFORM_EXTENSIONS_H

#if defined(DOSKIT_HOSTED)
#include "hosted/HostDos.h"
#endif

#endif
