/*
 * Opens a host path relative to a folder's descriptor so that the lookup cannot leave that folder.
 * OpenBeneath tries openat2 first; an ENOSYS sets a flag shared by the whole process, and later
 * calls go straight to the walk by components until SetOpenat2Usable(true) clears it. UniqueFd
 * owns the directory descriptors of that walk, so each early return closes them.
 */
#include "platform/hosted/posix/Containment.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace doskit {
namespace hosted {

namespace {

bool openat2Missing = false;

int OpenWithOpenat2(int rootFd, const std::string &relative, int flags, int mode)
{
    struct open_how how;
    memset(&how, 0, sizeof how);
    how.flags = static_cast<uint64_t>(flags);
    // openat2 fails with EINVAL on a nonzero mode without O_CREAT, where openat ignores it.
    how.mode = (flags & O_CREAT) != 0 ? static_cast<uint64_t>(mode) : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    // An empty path would fail with ENOENT; "." opens the folder itself.
    const char *path = relative.empty() ? "." : relative.c_str();
    for (;;) {
        long fd = syscall(SYS_openat2, rootFd, path, &how, sizeof how);
        if (fd >= 0 || errno != EAGAIN)
            return static_cast<int>(fd);
        // EAGAIN: a rename raced the lookup; the kernel asks us to retry.
    }
}

// Without openat2: each component opened on its own and no symlink followed.
int OpenComponentwise(int rootFd, const std::string &relative, int flags, int mode)
{
    UniqueFd current(openat(rootFd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!current.Valid())
        return -1;
    if (relative.empty())
        return openat(rootFd, ".", flags | O_CLOEXEC, mode);
    size_t start = 0;
    for (;;) {
        // "sub/FILE.TXT": the slash is at 3, so "sub" is opened as a directory and start becomes
        // 4; the next round finds no slash and opens "FILE.TXT" with the caller's flags.
        size_t slash = relative.find('/', start);
        std::string part = relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") {
            // Refused even where the path would stay beneath the folder, as in "a/../b".
            errno = EXDEV;
            return -1;
        }
        if (slash == std::string::npos)
            return openat(current.Get(), part.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
        UniqueFd next(openat(current.Get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.Valid())
            return -1;
        current = std::move(next);
        start = slash + 1;
    }
}

} // namespace

UniqueFd &UniqueFd::operator=(UniqueFd &&other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            close(fd_);
        // Release leaves `other` at -1, so its destructor does not close the descriptor taken over
        // here.
        fd_ = other.Release();
    }
    return *this;
}

UniqueFd::~UniqueFd()
{
    if (fd_ >= 0)
        close(fd_);
}

int UniqueFd::Release()
{
    int fd = fd_;
    fd_ = -1;
    return fd;
}

void SetOpenat2Usable(bool usable)
{
    openat2Missing = !usable;
}

std::string JoinHostPath(const std::string &relative, const std::string &name)
{
    return relative.empty() ? name : relative + "/" + name;
}

int OpenBeneath(int rootFd, const std::string &relative, int flags, int mode)
{
    if (!openat2Missing) {
        int fd = OpenWithOpenat2(rootFd, relative, flags | O_CLOEXEC, mode);
        // Any other error is openat2's answer for this path and goes to the caller as it is.
        if (fd >= 0 || errno != ENOSYS)
            return fd;
        openat2Missing = true;
    }
    return OpenComponentwise(rootFd, relative, flags, mode);
}

} // namespace hosted
} // namespace doskit
