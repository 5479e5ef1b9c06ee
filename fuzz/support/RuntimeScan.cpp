// The host's stdio.h comes first, so that its own sscanf keeps its name.
#include <stdio.h>

#include "RuntimeScan.h"

#define sscanf doskit_runtime_sscanf
#include "runtime/scan.cpp"
#undef sscanf
