#include "support/Target.h"

#include <stdint.h>

#include "platform/realmode/FarMemory.h"

namespace doskit_test {
namespace {

using doskit::dos::EnvironmentSegment;

// A byte of the DOS environment block.
uint8_t EnvironmentByte(uint16_t segment, uint32_t offset)
{
    return doskit::dos::FarByte(segment, static_cast<uint16_t>(offset));
}

// Copies the value of NAME from the block ("NAME=value" strings, each ended
// by a zero, then another zero) into value; false when it is not there.
bool ReadVariable(const char *name, char *value, uint32_t room)
{
    const uint16_t segment = EnvironmentSegment();
    const uint32_t kBlockEnd = 32768;
    uint32_t at = 0;
    while (at < kBlockEnd && EnvironmentByte(segment, at) != 0) {
        uint32_t i = 0;
        while (name[i] != 0 && EnvironmentByte(segment, at + i) == static_cast<uint8_t>(name[i]))
            ++i;
        if (name[i] == 0 && EnvironmentByte(segment, at + i) == '=') {
            at += i + 1;
            uint32_t n = 0;
            for (uint8_t c; n + 1 < room && (c = EnvironmentByte(segment, at + n)) != 0; ++n)
                value[n] = static_cast<char>(c);
            value[n] = 0;
            return true;
        }
        while (at < kBlockEnd && EnvironmentByte(segment, at) != 0)
            ++at;
        ++at;
    }
    return false;
}

} // namespace

const char *Emulator()
{
    static char name[16];
    static int known = -1;
    if (known < 0)
        known = ReadVariable("DOSKIT_EMULATOR", name, sizeof name) ? 1 : 0;
    return known != 0 ? name : nullptr;
}

} // namespace doskit_test
