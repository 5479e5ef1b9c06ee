// The stack of a .COM: its room lies at the top of the segment, below the
// stack pointer DOS gives at start (FFFEh when 64 KB are free), and is
// doskit_stack_size bytes (DOSKIT_STACK_SIZE, 8 KB unless the program sets
// it). A guard of doskit_stack_guard bytes with a known pattern lies below
// it, and the heap ends below the guard. The linker script sets both sizes
// and refuses a program whose data leave no room for them and a heap.
#ifndef DOSKIT_RUNTIME_STACK_H
#define DOSKIT_RUNTIME_STACK_H

#include <stdint.h>

namespace rt {

// Marks out the stack's room and its guard; gives where the heap must end.
uintptr_t MakeStack();

// Ends the program with "Stack overflow" on standard error and code 3 when
// the stack pointer is below the stack's room or the guard was written.
void CheckStack();

} // namespace rt

#endif
