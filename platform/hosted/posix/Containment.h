// Opening host files beneath a drive's folder and never outside it: openat2
// with RESOLVE_BENEATH, or component by component with O_NOFOLLOW where the
// kernel lacks openat2.
#ifndef DOSKIT_PLATFORM_HOSTED_POSIX_CONTAINMENT_H
#define DOSKIT_PLATFORM_HOSTED_POSIX_CONTAINMENT_H

#include <string>

namespace doskit {
namespace hosted {

// A host file descriptor that closes itself.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd &&other) noexcept : fd_(other.Release()) {}
    UniqueFd &operator=(UniqueFd &&other) noexcept;
    UniqueFd(const UniqueFd &) = delete;
    UniqueFd &operator=(const UniqueFd &) = delete;
    ~UniqueFd();

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    int Release();

private:
    int fd_ = -1;
};

// "sub" + "FILE.TXT" => "sub/FILE.TXT"; "" + "X" => "X".
std::string JoinHostPath(const std::string &relative, const std::string &name);

// Opens `relative` (a host path below the folder of rootFd, "" for the folder
// itself) with open(2)'s flags and mode. Symlinks are followed only while they
// stay beneath the folder. => the descriptor, or -1 with errno set (EXDEV or
// ELOOP for a path that would leave the folder).
int OpenBeneath(int rootFd, const std::string &relative, int flags, int mode = 0);

// Tests: behave as on a kernel without openat2 (false), or use it where the
// kernel has it (true, the default).
void SetOpenat2Usable(bool usable);

} // namespace hosted
} // namespace doskit

#endif
