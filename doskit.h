// doskit: the whole public API. The classes and kernel calls carry their own
// names in the global namespace; what doskit adds lives in namespace doskit.
#ifndef DOSKIT_H
#define DOSKIT_H

#include "platform/DosContract.h"
#include "strings/DosString.h"
#include "kernel/DosTypes.h"
#include "kernel/DosCalls.h"
#include "kernel/DosExtras.h"
#include "paths/PathName.h"
#include "files/DiskFile.h"
#include "files/TextReader.h"
#include "dirs/DirSearch.h"
#include "dirs/DirWalker.h"
#include "cmdline/ArgScanner.h"
#include "text/Formatting.h"
#include "platform/Extensions.h"

#endif
