// DOS path names on the host: a path is folded as text first (drive prefix,
// "\" and "/", "." and "..", 8.3 names cut as DOS cuts them; ".." at the root
// stays at the root), then its folders are found one by one beneath the
// drive's folder.
#ifndef DOSKIT_PLATFORM_HOSTED_VIEW_DOSPATHS_H
#define DOSKIT_PLATFORM_HOSTED_VIEW_DOSPATHS_H

#include "platform/hosted/posix/Containment.h"
#include "platform/hosted/posix/HostErrors.h"
#include "platform/hosted/state/DriveTable.h"
#include "platform/hosted/view/FolderView.h"

#include <memory>
#include <string>
#include <vector>

namespace doskit {
namespace hosted {

struct DosPath {
    int drive = 0;                          // 0 = A
    std::vector<std::string> directories;   // DOS names from the root
    std::string name;                       // last component; "" when the path names a folder
    bool hasWildcards = false;
};

// "C:\..\..\ETC\passwd" => C:, {"ETC"}, "PASSWD"; "sub\..\x.txt" => the
// current drive, its current directory, "X.TXT". => 3 for an unmapped drive,
// a bad folder name or a path over 127 characters; 2 for a bad last name.
DosError FoldDosPath(const char *path, bool allowWildcards, DosPath &folded);

// "SUB\DIR" for {"SUB", "DIR"}.
std::string JoinDosPath(const std::vector<std::string> &directories);

// DOS keeps a drive's current directory, the path from the root, within the
// 64 bytes 47h gives it, terminator included.
const size_t kLongestFolder = dos::kCurrentDirectoryRoom - 1;

// A folder's descriptor, which the open-folder cache may share.
class FolderFd {
public:
    FolderFd() = default;
    explicit FolderFd(std::shared_ptr<const OpenedFolder> folder) : folder_(std::move(folder)) {}
    int Get() const { return folder_ ? folder_->fd.Get() : -1; }
    bool Valid() const { return folder_ && folder_->fd.Valid(); }
    FolderIdentity *Identity() const { return folder_ ? &folder_->identity : nullptr; }

private:
    std::shared_ptr<const OpenedFolder> folder_;
};

// An opened host folder with what is needed to look beneath it.
struct OpenFolder {
    Drive *drive = nullptr;
    FolderFd fd;
    std::string relative;

    HostFolder View() const { return HostFolder{drive->rootFd, relative, fd.Get(), drive->codePage, fd.Identity()}; }
};

// Opens the folder the DOS directories name. => 3 when one is missing.
// The listing of each folder on the way is checked; a folder it read as one
// is opened beside its parent, and kept open in a small cache of the folders
// opened last, found again through the parent's listing entry while that
// listing is not read again and the drive table is unchanged.
DosError OpenDosFolder(int driveIndex, const std::vector<std::string> &directories, OpenFolder &folder);
// Closes the folders the cache keeps open.
void ForgetOpenFolders();

// A path resolved to its folder and, when it exists, its last entry.
struct ResolvedPath {
    DosPath path;
    OpenFolder folder;
    bool exists = false;
    bool listed = false;        // the folder's listing has the name
    unsigned char listedType = 0; // and gives the entry this type (DT_REG, DT_DIR, ...)
    std::string hostName;       // the listed entry's host name
    EntryStatus entry;          // and its status, when it exists

    std::string HostPath() const { return JoinHostPath(folder.relative, hostName); }
    // The host name a new entry of the path's name gets: its DOS name spelt
    // through the drive's code page.
    std::string NewHostName() const { return folder.drive->codePage->HostSpelling(path.name); }
};

// Folds and resolves a path whose last component names an entry (no
// wildcards). => 2 or 3 as FoldDosPath, 3 when a folder is missing, 2 when
// the path ends in a separator or names the root. A missing entry is not an
// error here: `exists` says.
DosError ResolveEntry(const char *path, ResolvedPath &resolved);
// As ResolveEntry, up to the folder's listing: `listed` says whether it has
// the name; the entry itself is not looked at (`exists` stays false).
DosError ResolveListed(const char *path, ResolvedPath &resolved);

// Folds and resolves a path that names a folder ("C:\", "SUB\..", "A:X").
DosError ResolveFolder(const char *path, DosPath &folded, OpenFolder &folder);

} // namespace hosted
} // namespace doskit

#endif
