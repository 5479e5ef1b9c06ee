// getenv over a copy of the DOS environment block: the block lies in a
// segment of its own, out of reach of near pointers, so the first call
// copies it into the heap, where every text it gives then stays.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "platform/realmode/FarMemory.h"

namespace dos = doskit::dos;

namespace {

// DOS keeps an environment within 32 KB.
const uint16_t kMaxEnvironment = 0x8000;

char *environment;
bool copied;

// The block is a run of "NAME=value" texts, each ending in a zero, and an
// empty text after the last. Null when there is none or no room for it.
char *CopyEnvironment()
{
    uint16_t segment = dos::EnvironmentSegment();
    if (segment == 0)
        return nullptr;
    uint16_t length = 0;
    while (length + 1 < kMaxEnvironment &&
           (dos::FarByte(segment, length) != 0 || (length != 0 && dos::FarByte(segment, length - 1) != 0)))
        ++length;
    char *copy = static_cast<char *>(malloc(length + 2u));
    if (copy == nullptr)
        return nullptr;
    for (uint16_t i = 0; i < length; ++i)
        copy[i] = static_cast<char>(dos::FarByte(segment, i));
    copy[length] = 0;
    copy[length + 1] = 0;
    return copy;
}

} // namespace

extern "C" char *getenv(const char *name)
{
    if (!copied) {
        environment = CopyEnvironment();
        copied = true;
    }
    if (environment == nullptr || *name == 0)
        return nullptr;
    size_t length = strlen(name);
    for (char *entry = environment; *entry != 0; entry += strlen(entry) + 1) {
        if (strncmp(entry, name, length) == 0 && entry[length] == '=')
            return entry + length + 1;
    }
    return nullptr;
}
