// The read-ahead buffer behind a file handle, so that a one-byte read costs
// no system call, and the one read path of the handles of files.
//
// Only reads are buffered: every write goes to the file before the service
// returns, so other processes and other handles see it at once, and a full
// disk or a lock of another process is reported by the write that meets it.
// A buffer holds bytes at file offsets, not at the handle's pointer, so it
// stays right across seeks. It is used only while its file's change word
// (FileChanges.h) is the one it was filled under: any write, cut or lock of
// the file through any handle of any hosted DOS process moves that word and
// so drops the buffer of every handle on the file. When it is filled no
// other handle may hold a lock over the bytes it takes in. Commit drops it
// too. A program outside the hosted DOS that writes the file does not move
// the word; its bytes are seen at the next fill.
#ifndef DOSKIT_PLATFORM_HOSTED_STATE_READBUFFER_H
#define DOSKIT_PLATFORM_HOSTED_STATE_READBUFFER_H

#include "platform/hosted/posix/HostErrors.h"

#include <memory>
#include <stdint.h>

namespace doskit {
namespace hosted {

struct OpenFile;

struct ReadBuffer {
    std::unique_ptr<char[]> bytes;   // made at the first small read
    uint32_t start = 0;              // file offset of bytes[0]
    uint32_t length = 0;             // 0 when it holds nothing
    uint64_t stamp = 0;              // the change word it was filled under
    const uint64_t *word = nullptr;  // its file's change word, once looked up

    void Drop() { length = 0; }
};

// Reads up to count bytes at the file's pointer (which it leaves alone):
// from the buffer when it still holds them, else from the file, refilling
// the buffer for small reads. => 0 with `done` set, or 33 when another
// handle holds a lock over the bytes asked for, or the host's error.
DosError ReadAtPointer(OpenFile &file, void *out, uint16_t count, uint16_t &done);

} // namespace hosted
} // namespace doskit

#endif
