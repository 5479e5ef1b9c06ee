#include "platform/hosted/state/ReadBuffer.h"

#include "platform/hosted/posix/Interrupted.h"
#include "platform/hosted/state/FileChanges.h"
#include "platform/hosted/state/HandleTable.h"
#include "platform/hosted/state/Locks.h"

#include <errno.h>
#include <new>
#include <string.h>
#include <unistd.h>

namespace doskit {
namespace hosted {

namespace {

const uint32_t kBufferSize = 64 * 1024;
// Reads this large go straight to the file: a buffer would only add a copy.
const uint16_t kDirectRead = 8 * 1024;

// => false with errno set when the host read fails. A short read that
// reaches `end` or beyond (the size the file had when it was opened, 0 when
// unknown) ends at the end of the file, as a short read of a file on disk
// always does; short reads before it (as files of /proc and /sys give) go
// on until the host gives nothing.
bool ReadFully(int fd, char *out, size_t count, uint64_t offset, uint64_t end, size_t &done)
{
    done = 0;
    while (done < count) {
        ssize_t n = RetryInterrupted(
            [&] { return pread(fd, out + done, count - done, static_cast<off_t>(offset + done)); });
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
        if (end != 0 && offset + done >= end)
            break;
    }
    return true;
}

bool Holds(const ReadBuffer &buffer, uint32_t position, uint16_t count)
{
    return buffer.length != 0 && position >= buffer.start &&
           uint64_t(position) + count <= uint64_t(buffer.start) + buffer.length &&
           ChangeStamp(buffer.word) == buffer.stamp;
}

DosError ReadDirect(OpenFile &file, void *out, uint16_t count, uint16_t &done)
{
    DosError error = CheckRangeFree(file, file.position, count);
    if (error != kOk)
        return error;
    size_t got;
    if (!ReadFully(file.fd, static_cast<char *>(out), count, file.position, file.openedSize, got))
        return ErrorFromErrno(errno);
    done = static_cast<uint16_t>(got);
    return kOk;
}

// Fills the buffer from the pointer on. => false when it cannot be filled
// now (no table, a change under way, a lock in the way, no memory, a host
// error): the caller then reads directly, which reports what went wrong.
bool Fill(OpenFile &file, ReadBuffer &buffer)
{
    if (buffer.word == nullptr)
        buffer.word = ChangeWordOf(file.device, file.inode);
    if (buffer.word == nullptr)
        return false;
    if (!buffer.bytes) {
        buffer.bytes.reset(new (std::nothrow) char[kBufferSize]);
        if (!buffer.bytes)
            return false;
    }
    uint64_t stamp = ChangeStamp(buffer.word);
    if (!Settled(stamp))
        return false;
    uint32_t wanted = kBufferSize;
    if (uint64_t(file.position) + wanted > 0xFFFFFFFFu)
        wanted = 0xFFFFFFFFu - file.position;
    if (wanted == 0 || CheckRangeFree(file, file.position, wanted) != kOk)
        return false;
    size_t got;
    if (!ReadFully(file.fd, buffer.bytes.get(), wanted, file.position, file.openedSize, got))
        return false;
    // A change that began or ended while the bytes came in may have cut
    // across them: they must not be kept.
    if (ChangeStamp(buffer.word) != stamp)
        return false;
    buffer.start = file.position;
    buffer.length = static_cast<uint32_t>(got);
    buffer.stamp = stamp;
    return true;
}

// Everything but a read the buffer holds: kept apart so that the common
// case stays a few instructions.
__attribute__((noinline)) DosError ReadPastBuffer(OpenFile &file, void *out, uint16_t count, uint16_t &done)
{
    ReadBuffer &buffer = file.readBuffer;
    buffer.Drop();
    if (count >= kDirectRead || !Fill(file, buffer))
        return ReadDirect(file, out, count, done);
    // A fill shorter than the read ended at the end of the file.
    if (buffer.length < count)
        count = static_cast<uint16_t>(buffer.length);
    memcpy(out, buffer.bytes.get(), count);
    done = count;
    return kOk;
}

} // namespace

DosError ReadAtPointer(OpenFile &file, void *out, uint16_t count, uint16_t &done)
{
    const ReadBuffer &buffer = file.readBuffer;
    if (!Holds(buffer, file.position, count))
        return ReadPastBuffer(file, out, count, done);
    const char *from = buffer.bytes.get() + (file.position - buffer.start);
    if (count == 1)
        *static_cast<char *>(out) = *from;
    else
        memcpy(out, from, count);
    done = count;
    return kOk;
}

} // namespace hosted
} // namespace doskit
