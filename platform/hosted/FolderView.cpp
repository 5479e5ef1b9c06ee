/*
 * Reads a host folder through its open descriptor and turns its entries into DOS names. ListFolder
 * goes by names alone, so an entry it lists can still be refused by StatEntry, which resolves
 * links and checks the file type. LookUp goes from a DOS name back to a host name and must choose
 * among case variants as ListFolder does, or a listed entry would open as another file. Nothing is
 * kept between calls.
 */
#include "platform/hosted/FolderView.h"

#include "platform/hosted/Containment.h"
#include "platform/hosted/DosNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <unordered_map>

namespace doskit {
namespace hosted {

namespace {

bool Seen(const struct stat &status)
{
    return S_ISREG(status.st_mode) || S_ISDIR(status.st_mode);
}

// Calls `visit(hostName)` for every entry of the folder but "." and "..".
template <typename Visit>
bool ForEachHostName(const HostFolder &folder, Visit visit)
{
    // Opening "." gives a separate descriptor with its own read position, so closedir leaves
    // folder.fd open and each pass starts at the first entry.
    int fd = openat(folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    DIR *dir = fdopendir(fd);
    if (dir == nullptr) {
        // fdopendir takes over fd only when it succeeds.
        close(fd);
        return false;
    }
    while (struct dirent *entry = readdir(dir)) {
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        visit(name);
    }
    closedir(dir);
    return true;
}

} // namespace

bool ListFolder(const HostFolder &folder, std::vector<FolderEntry> &entries)
{
    entries.clear();
    std::unordered_map<std::string, size_t> byDosName;
    return ForEachHostName(folder, [&](const char *hostName) {
        std::string dosName;
        if (!DosNameOfHostName(hostName, dosName))
            return;
        auto found = byDosName.find(dosName);
        if (found == byDosName.end()) {
            byDosName.emplace(dosName, entries.size());
            entries.push_back(FolderEntry{dosName, hostName});
        } else if (entries[found->second].hostName.compare(hostName) > 0) {
            // With "readme.txt" listed and "README.TXT" met later, 'R' (0x52) sorts before 'r'
            // (0x72): the host name is replaced, the entry keeps its place.
            entries[found->second].hostName = hostName;
        }
    });
}

bool StatEntry(const HostFolder &folder, const std::string &hostName, struct stat &status, bool *isLink)
{
    if (fstatat(folder.fd, hostName.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    // Must come before the block below, which overwrites status with that of the link's target.
    if (isLink != nullptr)
        *isLink = S_ISLNK(status.st_mode);
    if (S_ISLNK(status.st_mode)) {
        UniqueFd target(OpenBeneath(folder.rootFd, JoinHostPath(folder.relative, hostName), O_PATH));
        if (!target.Valid() || fstat(target.Get(), &status) != 0)
            return false;
    }
    return Seen(status);
}

bool LookUp(const HostFolder &folder, const std::string &dosName, std::string &hostName, struct stat &status)
{
    // Upper case sorts before lower case, so a host name spelt exactly as the
    // DOS name is the smallest of its case variants and wins without a listing.
    struct stat exact;
    if (fstatat(folder.fd, dosName.c_str(), &exact, AT_SYMLINK_NOFOLLOW) == 0) {
        hostName = dosName;
        // When StatEntry refuses the exact spelling, no other case variant is tried.
        return StatEntry(folder, hostName, status);
    }
    bool found = false;
    ForEachHostName(folder, [&](const char *name) {
        std::string seenAs;
        if (DosNameOfHostName(name, seenAs) && seenAs == dosName && (!found || hostName.compare(name) > 0)) {
            hostName = name;
            found = true;
        }
    });
    return found && StatEntry(folder, hostName, status);
}

} // namespace hosted
} // namespace doskit
