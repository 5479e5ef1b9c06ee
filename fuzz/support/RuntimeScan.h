// The real-mode runtime's sscanf, built for the host under its own name, so
// that a fuzz target can hold it against the host's C library.
#ifndef DOSKIT_FUZZ_RUNTIMESCAN_H
#define DOSKIT_FUZZ_RUNTIMESCAN_H

extern "C" int doskit_runtime_sscanf(const char *text, const char *format, ...);

#endif
