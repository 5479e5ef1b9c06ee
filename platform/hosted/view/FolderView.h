// The DOS view of host folders: which entries DOS sees and under which 8.3
// names (ShortNames.h), through the drive's code page (a folder seen from
// drives of two code pages has a listing for each). Each folder's listing is
// cached with a hash index by DOS name and checked against the folder's
// modification time (nanoseconds), inode and link count whenever it is asked
// for (a lookup, an open, a create, a find first), or, for a folder the host
// watches for it (FolderWatch.h), against the host's change notices, so a
// change made on the host is seen by the next such call. Entries keep an ordinal in the order
// they were first seen; a search goes on by ordinal, so entries added during
// a search come after its place.
#ifndef DOSKIT_PLATFORM_HOSTED_VIEW_FOLDERVIEW_H
#define DOSKIT_PLATFORM_HOSTED_VIEW_FOLDERVIEW_H

#include "platform/hosted/posix/Containment.h"
#include "platform/hosted/view/FolderWatch.h"
#include "platform/hosted/view/NameIndex.h"
#include "platform/hosted/view/NameRules.h"

#include <memory>
#include <stdint.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace doskit {
namespace hosted {

// A folder kept open (DosPaths.h), with its identity.
struct OpenedFolder {
    UniqueFd fd;
    mutable FolderIdentity identity;
};

// A host folder beneath a drive's folder.
struct HostFolder {
    int rootFd;             // the drive's folder
    const std::string &relative; // this folder's host path below it, "" for the root
    int fd;                 // this folder, opened
    const CodePage *codePage; // the drive's, through which its names are seen
    FolderIdentity *identity; // fd's, where it is kept; null when fd is opened for the call alone
};

// Ordinals 0 and 1 stand for "." and "..", which no listing holds.
const uint32_t kFirstOrdinal = 2;

// A host time stamp may stay the same through changes made within this time
// of it (the kernel's clock for time stamps is coarse).
const long kTimestampSlackNs = 20 * 1000 * 1000;

// Whether a state read at `readAt` can be known unchanged for as long as a
// time stamp taken when it changed stays `stamp`: read long enough after the
// stamp, and the stamp not a whole second, as on file systems that keep no
// finer time.
bool SettledBefore(const struct timespec &stamp, const struct timespec &readAt);

// The hidden, system and archive bits an entry kept when they were last read,
// valid for as long as the same inode shows the same change time (a change of
// the bits changes it).
struct KeptBitsMemo {
    dev_t device = 0;
    ino_t inode = 0;
    struct timespec changed = {0, 0};
    uint8_t bits = 0;
    bool valid = false;
};

struct FolderEntry {
    FolderEntry() = default;
    FolderEntry(uint32_t ordinal_, unsigned char type_, const char *hostName_, size_t length)
        : ordinal(ordinal_), type(type_), hostName(hostName_, length)
    {
    }

    uint32_t ordinal;
    unsigned char type;         // as the folder's read gave it: DT_REG, DT_DIR, DT_LNK or DT_UNKNOWN
    std::string hostName;       // "longfilename.txt"
    char fcb[kFcbNameSize];     // "LO1C2D~1TXT", the form of its DOS name "LO1C2D~1.TXT"
    KeptBitsMemo kept;

    // "LO1C2D~1.TXT" into kDosNameRoom bytes. => its length.
    size_t DosName(char name[kDosNameRoom]) const { return NameOfFcbForm(fcb, name); }
    std::string DosName() const
    {
        char name[kDosNameRoom];
        return std::string(name, DosName(name));
    }

    // The folder this entry names, opened beside the listing's folder, for
    // as long as the listing is not read again and the open-folder cache
    // keeps it (DosPaths.h); the count of drive table changes it was opened under.
    std::weak_ptr<const OpenedFolder> opened;
    uint32_t openedUnder = 0;
};

struct FolderListing {
    std::vector<FolderEntry> entries;   // by ordinal
    NameIndex byDosName;                 // entries by the 11-character form of their DOS name
    uint32_t nextOrdinal = kFirstOrdinal;
    // The state of the folder it was read from (whose device and inode key it).
    nlink_t links = 0;
    struct timespec modified = {0, 0};
    struct timespec readAt = {0, 0};
    bool read = false;
    // Which read of a folder in this process made it (none gives two
    // listings the same): what was found in it stays valid while it is the same.
    uint64_t readNumber = 0;
    ListingWatch watch;

    FolderEntry *Find(const std::string &dosName);
    // The index of the first entry whose ordinal is at least `ordinal`.
    size_t IndexFrom(uint32_t ordinal) const;
};

struct EntryStatus {
    struct stat status;
    bool isLink;    // the entry is a symlink (that stays beneath the drive)
    // The time just before the status was taken (never later): a change of
    // the entry after it moves its change time past this, so state read by
    // name since can be filed under the status only when the change time
    // had settled by then. Zero where no status was taken: nothing is filed.
    struct timespec statusAt = {0, 0};
};

// The status of a folder's "." as the check of its listing took it, for a
// search that gives "." in the same call. A folder the host's notices vouch
// for is checked without a status: then none was taken.
struct DotStatus {
    EntryStatus entry;
    bool taken = false;
};

// The folder's listing, checked against the folder now. => null when the
// folder cannot be read. With `dot`, a check by status takes the folder's
// status by the name "." (as a search would take it, falling back to the
// descriptor's own where that name cannot be looked up) and gives it there.
std::shared_ptr<FolderListing> ListingOf(const HostFolder &folder, DotStatus *dot = nullptr);
void ForgetListings();

// The memo of a folder's kept bits, one per folder (device and inode) for
// every listing that shows it: as an entry of its parent, as "." of itself
// and as ".." of each of its subfolders.
KeptBitsMemo &FolderKeptBits(dev_t device, ino_t inode);

// The size DOS sees, in its 32 bits: a folder has none, and a larger host
// file shows the largest size DOS can give, 4 GiB - 1.
uint32_t DosSizeOf(const struct stat &status);

// Whether the host folder `status` describes is `folder` itself or one of the
// folders above it, up to the drive's folder.
bool IsFolderOnTheWay(const HostFolder &folder, const struct stat &status);

// The entry seen as `dosName` in the folder's listing => its host name and
// the type the folder's read gave it, without a look at the entry itself;
// false when the listing has none.
bool FindListed(const HostFolder &folder, const std::string &dosName, std::string &hostName, unsigned char &type);

// The status of an entry by host name, as DOS sees it: symlinks are followed
// only while they stay beneath the drive's folder, and a symlink to the
// folder holding it or to one above it is not seen (DOS's tree has no
// cycles); only files and folders are seen. => false for anything else.
bool StatEntry(const HostFolder &folder, const std::string &hostName, EntryStatus &status);

} // namespace hosted
} // namespace doskit

#endif
