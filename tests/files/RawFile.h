// Raw file fixtures for the file tests: files are made and read back with the
// kernel calls alone, so that byte checks never go through the code under test.
#ifndef DOSKIT_TESTS_FILES_RAWFILE_H
#define DOSKIT_TESTS_FILES_RAWFILE_H

#include <stdint.h>

#include "kernel/DosCalls.h"

namespace doskit_test {

const uint16_t kReadWrite = 0x42;   // read and write, deny none
const uint16_t kReadOnly = 0x40;    // read, deny none

// Each test program keeps its files in a directory of its own; one that is
// there already is fine.
inline void MakeTestDirectory(const char *path) { doskit::DosMkDir(path, 0); }

// path := the count bytes at bytes, creating or replacing it => 0 or the DOS error.
inline uint16_t PutBytes(const char *path, const void *bytes, uint16_t count)
{
    HFILE handle = -1;
    uint16_t action;
    uint16_t result = DosOpen(path, &handle, &action, 0, 0, 0x12, kReadWrite, 0);
    if (result != 0)
        return result;
    uint16_t done = 0;
    if (count != 0)
        result = DosWrite(handle, bytes, count, &done);
    if (result == 0 && done != count)
        result = 0xFFFF;
    const uint16_t closed = DosClose(handle);
    return result != 0 ? result : closed;
}

// The first bytes of path, up to room of them, into buffer; count := how many.
// => 0 or the DOS error.
inline uint16_t GetBytes(const char *path, void *buffer, uint16_t room, uint16_t &count)
{
    count = 0;
    HFILE handle = -1;
    uint16_t action;
    uint16_t result = DosOpen(path, &handle, &action, 0, 0, 0x01, kReadOnly, 0);
    if (result != 0)
        return result;
    result = DosRead(handle, buffer, room, &count);
    const uint16_t closed = DosClose(handle);
    return result != 0 ? result : closed;
}

} // namespace doskit_test

#endif
