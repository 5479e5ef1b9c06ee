// The DOS view of one host folder: which entries DOS sees and under which
// 8.3 names. Lookups ignore case. Host names that are not legal 8.3 names
// once upper-cased are not seen; an alias scheme for them belongs here.
#ifndef DOSKIT_PLATFORM_HOSTED_FOLDERVIEW_H
#define DOSKIT_PLATFORM_HOSTED_FOLDERVIEW_H

#include <string>
#include <sys/stat.h>
#include <vector>

namespace doskit {
namespace hosted {

// A host folder beneath a drive's folder.
struct HostFolder {
    int rootFd;             // the drive's folder
    std::string relative;   // this folder's host path below it, "" for the root
    int fd;                 // this folder, opened
};

struct FolderEntry {
    std::string dosName;    // "README.TXT"
    std::string hostName;   // "readme.txt"
};

// Every entry DOS sees, in the host's order. When several host names give one
// DOS name, the byte-wise smallest host name is the one seen.
bool ListFolder(const HostFolder &folder, std::vector<FolderEntry> &entries);

// The entry seen as `dosName` => its host name and status; false when DOS sees none.
bool LookUp(const HostFolder &folder, const std::string &dosName, std::string &hostName, struct stat &status);

// The status of an entry by host name, as DOS sees it: symlinks are followed
// only while they stay beneath the drive's folder; only files and directories
// are seen. `isLink` says whether the entry is a symlink. => false for anything else.
bool StatEntry(const HostFolder &folder, const std::string &hostName, struct stat &status, bool *isLink = nullptr);

} // namespace hosted
} // namespace doskit

#endif
