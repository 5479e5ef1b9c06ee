// stderr: DOS handle 2, unbuffered: its buffer only gathers one call's text.
#include "stream.h"

namespace {

char buffer[64];

} // namespace

extern "C" {

FILE __rt_stderr = {2, rt::kCanWrite | rt::kUnbuffered | rt::kBufferingKnown, sizeof buffer, 0, 0, EOF, buffer};

} // extern "C"
