// What a failed assert writes before it aborts.
#include <assert.h>
#include <stdlib.h>
#include <string.h>

#include "platform/realmode/Interrupt.h"
#include "stream.h"

namespace {

void Write(const char *text) { doskit::dos::WriteHandle(2, text, static_cast<uint16_t>(strlen(text))); }

} // namespace

extern "C" void __rt_assert_failed(const char *condition, const char *file, int line)
{
    // Room for the ten digits of the largest int and the closing zero, filled from the back.
    char number[12];
    char *digits = number + sizeof number;
    *--digits = 0;
    unsigned value = line < 0 ? 0u : static_cast<unsigned>(line);
    do {
        *--digits = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    // Write goes straight to DOS, so buffered output is sent first to keep the order; the flush is
    // skipped when the program has none.
    if (rt::FlushStandardOutput)
        rt::FlushStandardOutput();
    Write("Assertion failed: ");
    Write(condition);
    Write(", file ");
    Write(file);
    Write(", line ");
    Write(digits);
    Write("\r\n");
    abort();
}
