// The runtime's side of printf: its output buffer, flushed when main returns.
#ifndef DOSKIT_RUNTIME_PRINT_H
#define DOSKIT_RUNTIME_PRINT_H

namespace rt {

// Writes what printf has buffered to handle 1.
void FlushStandardOutput();

} // namespace rt

#endif
