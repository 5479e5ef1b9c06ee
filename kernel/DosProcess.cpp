// The kernel calls on the program's world: the DOS version, the environment
// block, the program's own path and its command tail.
#include "kernel/DosExtras.h"

#include "platform/Ascii.h"
#include "platform/platform.h"
#include "platform/crt.h"

namespace doskit {

namespace {

const uint16_t kChunk = 32;

// The length of the string at `offset` of the environment block, without
// its terminator. => false when the block ends before a terminator.
bool StringLength(uint16_t offset, uint16_t &length)
{
    char chunk[kChunk];
    length = 0;
    for (;;) {
        uint16_t got = dos::ReadEnvironment(static_cast<uint16_t>(offset + length), chunk, kChunk).ax;
        if (got == 0)
            return false;
        for (uint16_t i = 0; i < got; ++i, ++length)
            if (chunk[i] == 0)
                return true;
    }
}

// Copies the string at `offset`, of `length` characters, into `buffer` of
// `size` bytes. => kInvalidData (buffer empty) when it does not fit.
uint16_t CopyString(uint16_t offset, uint16_t length, char *buffer, uint16_t size)
{
    if (buffer == nullptr || length >= size) {
        if (buffer != nullptr && size > 0)
            buffer[0] = 0;
        return kInvalidData;
    }
    dos::ReadEnvironment(offset, buffer, static_cast<uint16_t>(length + 1));
    buffer[length] = 0;
    return 0;
}

// Whether the string at `offset` starts with `name` and '=', ASCII case aside.
bool NameMatches(uint16_t offset, const char *name)
{
    size_t count = strlen(name);
    for (size_t at = 0; at <= count; at += kChunk) {
        char chunk[kChunk];
        uint16_t want = static_cast<uint16_t>(count + 1 - at < kChunk ? count + 1 - at : kChunk);
        if (dos::ReadEnvironment(static_cast<uint16_t>(offset + at), chunk, want).ax != want)
            return false;
        for (uint16_t i = 0; i < want; ++i) {
            char expected = at + i == count ? '=' : name[at + i];
            if (ascii::ToUpper(chunk[i]) != ascii::ToUpper(expected))
                return false;
        }
    }
    return true;
}

} // namespace

uint16_t DosQVersion(uint8_t *pbMajor, uint8_t *pbMinor)
{
    dos::Registers r = dos::GetDosVersion();
    if (pbMajor)
        *pbMajor = static_cast<uint8_t>(r.ax);
    if (pbMinor)
        *pbMinor = static_cast<uint8_t>(r.ax >> 8);
    return 0;
}

uint16_t DosScanEnvironment(uint16_t *pusOffset, char *pszBuffer, uint16_t cbBuffer)
{
    uint16_t offset = pusOffset ? *pusOffset : 0;
    uint16_t length;
    if (!StringLength(offset, length) || length == 0)
        return kNoMoreFiles;
    if (pusOffset)
        *pusOffset = static_cast<uint16_t>(offset + length + 1);
    return CopyString(offset, length, pszBuffer, cbBuffer);
}

uint16_t DosQEnvironmentValue(const char *pszName, char *pszValue, uint16_t cbValue)
{
    if (pszName == nullptr || pszName[0] == 0)
        return kFileNotFound;
    uint16_t nameLength = static_cast<uint16_t>(strlen(pszName));
    uint16_t offset = 0, length;
    while (StringLength(offset, length) && length > 0) {
        if (length > nameLength && NameMatches(offset, pszName))
            return CopyString(static_cast<uint16_t>(offset + nameLength + 1),
                              static_cast<uint16_t>(length - nameLength - 1), pszValue, cbValue);
        offset = static_cast<uint16_t>(offset + length + 1);
    }
    return kFileNotFound;
}

uint16_t DosQProgramPath(char *pszPath, uint16_t cbPath)
{
    uint16_t offset = 0, length;
    while (StringLength(offset, length) && length > 0)
        offset = static_cast<uint16_t>(offset + length + 1);
    // After the empty string: a count of the strings that follow, then the path.
    unsigned char count[2] = {0, 0};
    uint16_t at = static_cast<uint16_t>(offset + 1);
    if (length != 0 || dos::ReadEnvironment(at, reinterpret_cast<char *>(count), 2).ax != 2 ||
        (count[0] | count[1]) == 0 || !StringLength(static_cast<uint16_t>(at + 2), length) || length == 0) {
        if (pszPath != nullptr && cbPath > 0)
            pszPath[0] = 0;
        return kFileNotFound;
    }
    return CopyString(static_cast<uint16_t>(at + 2), length, pszPath, cbPath);
}

uint16_t DosQCommandTail(char *pszTail, uint16_t *pcchTail)
{
    char tail[kCommandTailSize];
    uint16_t count = dos::ReadCommandTail(tail).ax;
    if (count >= kCommandTailSize)
        count = kCommandTailSize - 1;
    tail[count] = 0;
    if (pszTail)
        memcpy(pszTail, tail, count + 1u);
    if (pcchTail)
        *pcchTail = count;
    return 0;
}

} // namespace doskit
