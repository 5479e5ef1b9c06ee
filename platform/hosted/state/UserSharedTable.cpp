#include "platform/hosted/state/UserSharedTable.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace doskit {
namespace hosted {

void *MapUserSharedTable(const char *name, size_t bytes)
{
    // Made only where none stands: one that does is opened as it is and
    // judged below (the system may refuse to open another user's with
    // O_CREAT, which would hide it from that judgement).
    int fd = shm_open(name, O_RDWR | O_CLOEXEC, 0);
    if (fd < 0 && errno == ENOENT) {
        fd = shm_open(name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            fd = shm_open(name, O_RDWR | O_CLOEXEC, 0);
    }
    if (fd < 0)
        return nullptr;
    const off_t size = static_cast<off_t>(bytes);
    struct stat status;
    // Growing to the same size from two processes at once is harmless.
    if (fstat(fd, &status) != 0 || status.st_uid != getuid() || (status.st_mode & 077) != 0 ||
        (status.st_size < size && ftruncate(fd, size) != 0)) {
        close(fd);
        return nullptr;
    }
    void *mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return mapped == MAP_FAILED ? nullptr : mapped;
}

} // namespace hosted
} // namespace doskit
