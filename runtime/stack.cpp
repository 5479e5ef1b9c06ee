#include "stack.h"

#include <stddef.h>

#include "platform/realmode/Interrupt.h"

extern "C" {
// Absolute symbols of the linker script: their addresses are the sizes.
extern char doskit_stack_size[];
extern char doskit_stack_guard[];
extern char __bss_end[];
// The stack pointer DOS gave, stored by the start-up.
uint16_t rt_stack_top;
// Writes the message from a fresh stack at the top and ends the program.
[[noreturn]] void rt_stack_overflow();
}

namespace rt {
namespace {

const uint32_t kGuardPattern = 0x5AA5C33Cu;

uintptr_t stackBottom;

uint32_t *GuardStart() { return reinterpret_cast<uint32_t *>(stackBottom - reinterpret_cast<uintptr_t>(doskit_stack_guard)); }

size_t GuardWords() { return reinterpret_cast<uintptr_t>(doskit_stack_guard) / sizeof(uint32_t); }

[[noreturn]] void NotEnoughMemory()
{
    static const char message[] = "Not enough memory\r\n";
    doskit::dos::WriteHandle(2, message, sizeof message - 1);
    doskit::dos::Terminate(3);
}

} // namespace

uintptr_t MakeStack()
{
    uintptr_t size = reinterpret_cast<uintptr_t>(doskit_stack_size);
    uintptr_t guard = reinterpret_cast<uintptr_t>(doskit_stack_guard);
    uintptr_t dataEnd = reinterpret_cast<uintptr_t>(__bss_end);
    // DOS gives less than 64 KB only when memory is short; the linker script
    // checked the rest.
    if (rt_stack_top < dataEnd + size + guard)
        NotEnoughMemory();
    stackBottom = (rt_stack_top - size) & ~uintptr_t(3);
    uint32_t *words = GuardStart();
    for (size_t i = 0; i < GuardWords(); ++i)
        words[i] = kGuardPattern;
    return reinterpret_cast<uintptr_t>(words);
}

void CheckStack()
{
    if (stackBottom == 0)
        return;  // before the start-up made the stack
    uintptr_t stackPointer;
    asm volatile("movl %%esp, %0" : "=r"(stackPointer));
    if (stackPointer < stackBottom)
        rt_stack_overflow();
    const uint32_t *words = GuardStart();
    for (size_t i = 0; i < GuardWords(); ++i) {
        if (words[i] != kGuardPattern)
            rt_stack_overflow();
    }
}

} // namespace rt
