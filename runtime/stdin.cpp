// stdin: DOS handle 0, read in text mode through a buffer of a console line.
#include "stream.h"

namespace {

char buffer[128];

} // namespace

extern "C" {

FILE __rt_stdin = {0, rt::kCanRead | rt::kBufferingKnown, sizeof buffer, 0, 0, EOF, buffer};

int getchar() { return fgetc(stdin); }

} // extern "C"
