#include "platform/hosted/view/DosPaths.h"

#include "platform/Ascii.h"
#include "platform/hosted/posix/ThisProcess.h"
#include "platform/hosted/state/ErrorState.h"
#include "platform/hosted/state/Media.h"
#include "platform/hosted/view/NameRules.h"

#include <algorithm>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <string.h>

namespace doskit {
namespace hosted {

namespace {

const size_t kLongestPath = 127;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The folders of the last absolute path folded, by the text that names them
// ("C:\TREE\SUB\", the drive and every separator included), with where each
// folder's name ends in it: a walk folds the folders its last search folded,
// or all but the last few of them, again. Only a path that names its drive
// and starts at the root is kept, and only one without "." or ".." on its
// way, so that each folder is the one its text names: the current drive and
// directories play no part in it. A change of the drive table (a code page
// comes with each drive) makes it stale.
struct FoldedFolders {
    std::string text;
    int drive = 0;
    std::vector<std::string> directories;
    std::vector<size_t> ends;   // of each folder's name and its separator in `text`
    uint32_t tableChanges = 0;
    bool valid = false;
};

FoldedFolders &LastFolded()
{
    static FoldedFolders last;
    return last;
}

// "C:\" and the like: the drive, then the root.
const size_t kRootText = 3;

bool IsAbsoluteWithDrive(const char *text, size_t size)
{
    return size >= kRootText && text[1] == ':' && IsSeparator(text[2]);
}

// The folders of the last path folded whose names the text repeats, with the
// drive and the root; 0 when it does not repeat those.
size_t FoldersRepeated(const FoldedFolders &memo, const char *text, size_t size)
{
    if (!memo.valid || memo.tableChanges != DriveTableChanges())
        return 0;
    size_t limit = memo.text.size() < size ? memo.text.size() : size;
    size_t common = 0;
    while (common < limit && memo.text[common] == text[common])
        ++common;
    if (common < kRootText)
        return 0;
    size_t repeated = 0;
    while (repeated < memo.ends.size() && memo.ends[repeated] <= common)
        ++repeated;
    return repeated + 1;
}

} // namespace

DosError FoldDosPath(const char *path, bool allowWildcards, DosPath &folded)
{
    // Read no further than the longest path and its terminator.
    size_t size = path == nullptr ? kLongestPath + 1 : strnlen(path, kLongestPath + 1);
    if (size > kLongestPath)
        return kPathNotFound;
    folded.name.clear();
    folded.hasWildcards = false;
    const char *text = path;
    const char *end = path + size;
    FoldedFolders &memo = LastFolded();
    const bool keep = IsAbsoluteWithDrive(text, size);
    // Where each folder's name ends, while the folders are kept.
    size_t ends[kLongestPath];
    bool plain = keep;
    const size_t repeated = keep ? FoldersRepeated(memo, text, size) : 0;
    Drive *drive;
    if (repeated > 0) {
        size_t folders = repeated - 1;
        folded.drive = memo.drive;
        folded.directories.assign(memo.directories.begin(), memo.directories.begin() + folders);
        std::copy(memo.ends.begin(), memo.ends.begin() + static_cast<std::ptrdiff_t>(folders), ends);
        drive = DriveAt(folded.drive);
        if (drive == nullptr)
            return kPathNotFound;
        text += folders == 0 ? kRootText : memo.ends[folders - 1];
    } else {
        folded.directories.clear();
        folded.drive = CurrentDrive();
        if (size >= 2 && text[1] == ':') {
            char letter = ascii::ToUpper(text[0]);
            if (!ascii::IsUpper(letter))
                return kPathNotFound;
            folded.drive = letter - 'A';
            text += 2;
        }
        drive = DriveAt(folded.drive);
        if (drive == nullptr)
            return kPathNotFound;
        // The components between separators; a separator first (with more
        // after it) makes the path absolute.
        if (text != end && IsSeparator(*text))
            ++text;
        else
            folded.directories = drive->current;
    }
    folded.directories.reserve(folded.directories.size() + 8);
    std::string name;
    for (;;) {
        const char *part = text;
        while (text != end && !IsSeparator(*text))
            ++text;
        size_t partSize = static_cast<size_t>(text - part);
        bool last = text == end;
        if (!last)
            ++text;
        if (partSize == 1 && part[0] == '.') {
            plain = plain && last;
        } else if (partSize == 2 && part[0] == '.' && part[1] == '.') {
            plain = plain && last;
            if (!folded.directories.empty())
                folded.directories.pop_back();
        } else if (partSize == 0) {
            if (last)
                break;
            return kPathNotFound; // "A\\B"
        } else {
            bool wildcards;
            // A last name DOS refuses ("A+B.TXT") is one no file of DOS's can
            // have: file not found, so nothing is made under it either.
            if (!ParseDosName(part, partSize, *drive->codePage, last && allowWildcards, name, wildcards))
                return last ? kFileNotFound : kPathNotFound;
            if (last) {
                folded.name = name;
                folded.hasWildcards = wildcards;
            } else {
                if (plain)
                    ends[folded.directories.size()] = static_cast<size_t>(text - path);
                folded.directories.push_back(name);
            }
        }
        if (last)
            break;
    }
    // The folders are kept unless they are the ones kept already.
    size_t folders = folded.directories.size();
    if (plain && !(repeated == folders + 1 && memo.ends.size() == folders)) {
        // Should memory run out half-way, nothing is kept.
        memo.valid = false;
        size_t textSize = folders == 0 ? kRootText : ends[folders - 1];
        memo.text.assign(path, textSize);
        memo.drive = folded.drive;
        memo.directories = folded.directories;
        memo.ends.assign(ends, ends + folders);
        memo.tableChanges = DriveTableChanges();
        memo.valid = true;
    }
    size_t joined = folded.directories.empty() ? 0 : folded.directories.size() - 1;
    for (const std::string &directory : folded.directories)
        joined += directory.size();
    if (joined + folded.name.size() + 1 > kLongestPath)
        return kPathNotFound;
    return kOk;
}

std::string JoinDosPath(const std::vector<std::string> &directories)
{
    std::string joined;
    for (const std::string &directory : directories) {
        if (!joined.empty())
            joined += '\\';
        joined += directory;
    }
    return joined;
}

namespace {

// The open-folder cache: the folders opened last on the way of a path, which
// listing entries find again through their weak references. Only folders
// opened beside their parent without following a symlink are kept: the same
// folder whichever drive reached it.
const size_t kOpenFolders = 64;

struct OpenFolders {
    std::deque<std::shared_ptr<const OpenedFolder>> recent; // oldest first
    uint32_t drives = 0; // the drive table's changes they were opened under
};

OpenFolders &TheOpenFolders()
{
    static OpenFolders cache;
    return cache;
}

// The folder an entry names, while the cache keeps it and the drive table is unchanged.
std::shared_ptr<const OpenedFolder> KeptFolder(const FolderEntry &entry)
{
    OpenFolders &cache = TheOpenFolders();
    if (cache.drives != DriveTableChanges()) {
        cache.recent.clear();
        cache.drives = DriveTableChanges();
    }
    return entry.openedUnder == cache.drives ? entry.opened.lock() : nullptr;
}

// `readable`: opened for reading, and so far unread.
std::shared_ptr<const OpenedFolder> KeepFolder(FolderEntry &entry, UniqueFd opened, bool readable)
{
    OpenFolders &cache = TheOpenFolders();
    FolderIdentity identity;
    if (readable) {
        identity.unread = true;
        identity.openedBy = ThisProcess();
        identity.forksAtOpen = ForksMade();
    }
    auto kept = std::make_shared<const OpenedFolder>(OpenedFolder{std::move(opened), identity});
    cache.recent.push_back(kept);
    if (cache.recent.size() > kOpenFolders)
        cache.recent.pop_front();
    entry.opened = kept;
    entry.openedUnder = cache.drives;
    return kept;
}

// The folders the last path opened passed through, from the root: each by
// its DOS name, the listing of its parent it was found in (as of which read;
// compared, never followed) and the folder it was kept open as. The next path
// through the same folders checks each parent's listing as any path does, and
// while that listing is still the read the folder was found in, the folder is
// the same one: it takes it again without looking it up.
struct OpenedStep {
    std::string name;
    const FolderListing *parent;
    uint64_t parentRead;
    std::shared_ptr<const OpenedFolder> folder;
    std::string relative;
};

struct OpenedSteps {
    int drive = -1;
    uint32_t tableChanges = 0;
    std::vector<OpenedStep> steps;
};

OpenedSteps &LastOpened()
{
    static OpenedSteps last;
    return last;
}

} // namespace

DosError OpenDosFolder(int driveIndex, const std::vector<std::string> &directories, OpenFolder &folder)
{
    folder.drive = DriveAt(driveIndex);
    if (folder.drive == nullptr)
        return kPathNotFound;
    DosError ready = MediumReady(*folder.drive);
    if (ready != kOk)
        return CriticalError(ready);
    int rootFd = folder.drive->rootFd;
    // The folders on the way are checked as of one read of the host's notices.
    WatchRead notices;
    folder.relative.clear();
    folder.fd = FolderFd();
    OpenedSteps &last = LastOpened();
    if (last.drive != driveIndex || last.tableChanges != DriveTableChanges()) {
        last.steps.clear();
        last.drive = driveIndex;
        last.tableChanges = DriveTableChanges();
    }
    // Each folder on the way is found in its parent's listing (the drive's
    // own descriptor stands for the root) and opened beneath the drive's
    // folder, which a symlink on the way may not leave.
    size_t depth = 0;
    for (const std::string &directory : directories) {
        HostFolder parent{rootFd, folder.relative, folder.fd.Valid() ? folder.fd.Get() : rootFd,
                          folder.drive->codePage, folder.fd.Valid() ? folder.fd.Identity() : &folder.drive->rootIdentity};
        std::shared_ptr<FolderListing> listing = ListingOf(parent);
        if (depth < last.steps.size()) {
            const OpenedStep &step = last.steps[depth];
            if (listing && step.parent == listing.get() && step.parentRead == listing->readNumber &&
                step.name == directory) {
                folder.fd = FolderFd(step.folder);
                folder.relative = step.relative;
                ++depth;
                continue;
            }
            last.steps.resize(depth);
        }
        FolderEntry *entry = listing ? listing->Find(directory) : nullptr;
        if (entry == nullptr)
            return kPathNotFound;
        std::string relative = JoinHostPath(folder.relative, entry->hostName);
        std::shared_ptr<const OpenedFolder> next = KeptFolder(*entry);
        // A folder the listing read as one is opened beside its parent,
        // without following a symlink (one put in its place since fails
        // that open and takes the way below): a name of the listing is one
        // component, never "." or "..", so it stays beneath the drive.
        // It is opened for reading where it may be read, so that its
        // listing is read through the same descriptor.
        if (!next && entry->type == DT_DIR) {
            const char *name = entry->hostName.c_str();
            UniqueFd opened(openat(parent.fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            const bool readable = opened.Valid();
            if (!readable)
                opened = UniqueFd(openat(parent.fd, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (opened.Valid())
                next = KeepFolder(*entry, std::move(opened), readable);
        }
        // Only a folder kept beside its parent is taken again; the steps
        // below one that is not are not remembered.
        if (next && last.steps.size() == depth)
            last.steps.push_back(OpenedStep{directory, listing.get(), listing->readNumber, next, relative});
        if (!next) {
            UniqueFd opened(OpenBeneath(rootFd, relative, O_PATH | O_DIRECTORY));
            if (!opened.Valid())
                return kPathNotFound; // gone, not a folder, or leading outside
            // A symlink back up the tree is no folder DOS sees.
            struct stat status;
            if (fstatat(parent.fd, entry->hostName.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISLNK(status.st_mode) && fstat(opened.Get(), &status) == 0 && IsFolderOnTheWay(parent, status))
                return kPathNotFound;
            next = std::make_shared<const OpenedFolder>(OpenedFolder{std::move(opened), {}});
        }
        folder.fd = FolderFd(std::move(next));
        folder.relative = std::move(relative);
        ++depth;
    }
    if (!folder.fd.Valid())
        folder.fd = FolderFd(std::make_shared<const OpenedFolder>(
            OpenedFolder{UniqueFd(OpenBeneath(rootFd, "", O_PATH | O_DIRECTORY)), {}}));
    return folder.fd.Valid() ? kOk : kPathNotFound;
}

void ForgetOpenFolders()
{
    TheOpenFolders().recent.clear();
    LastOpened().steps.clear();
}

DosError ResolveEntry(const char *path, ResolvedPath &resolved)
{
    DosError error = ResolveListed(path, resolved);
    if (error == kOk && resolved.listed)
        resolved.exists = StatEntry(resolved.folder.View(), resolved.hostName, resolved.entry);
    return error;
}

DosError ResolveListed(const char *path, ResolvedPath &resolved)
{
    WatchRead notices;
    DosError error = FoldDosPath(path, false, resolved.path);
    if (error != kOk)
        return error;
    error = OpenDosFolder(resolved.path.drive, resolved.path.directories, resolved.folder);
    if (error != kOk)
        return error;
    // The root (C:\) has no entry of its own, so no name to find.
    if (resolved.path.name.empty())
        return kFileNotFound;
    resolved.listed = FindListed(resolved.folder.View(), resolved.path.name, resolved.hostName, resolved.listedType);
    return kOk;
}

DosError ResolveFolder(const char *path, DosPath &folded, OpenFolder &folder)
{
    DosError error = FoldDosPath(path, false, folded);
    if (error != kOk)
        return error == kFileNotFound ? kPathNotFound : error;
    if (!folded.name.empty()) {
        folded.directories.push_back(folded.name);
        folded.name.clear();
    }
    return OpenDosFolder(folded.drive, folded.directories, folder);
}

} // namespace hosted
} // namespace doskit
