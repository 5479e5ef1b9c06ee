// Change notices of the host for folders whose listings are cached: a
// listing found unchanged a few times is watched (inotify), and while the
// watch reports no change of its folder a check of the listing costs no
// system call beyond one read of the notices per check (or per resolution
// of a path, which checks each folder on its way under one read). A change
// of the host made before the read is in the notices when the read is made:
// the kernel queues a notice within the call that makes the change.
#ifndef DOSKIT_PLATFORM_HOSTED_VIEW_FOLDERWATCH_H
#define DOSKIT_PLATFORM_HOSTED_VIEW_FOLDERWATCH_H

#include <stdint.h>
#include <sys/types.h>
#include <time.h>

namespace doskit {
namespace hosted {

// The device and inode of an opened folder, known from its first check:
// they key its listing, which a watched folder's check then finds without a
// status of its own.
struct FolderIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;
    // Where the cache of listings holds the folder's listing, valid while no
    // listing has left the cache since (`hintDrops` counts those): a check
    // of the folder then finds its listing without a lookup.
    const void *listingHint = nullptr;
    uint64_t hintDrops = 0;
    // A descriptor opened for reading that nothing has read yet stands at
    // the start of its folder, while no child made by fork since the open
    // (on either side of it) shares its place.
    bool unread = false;
    pid_t openedBy = 0;
    uint32_t forksAtOpen = 0;
};

// A listing's watch: the watch of its folder and the count of its notices
// when the listing was last known to be current.
struct ListingWatch {
    int watch = -1;
    uint64_t generation = 0;  // of the watch, so that a watch number used again is not taken for it
    uint64_t seen = 0;
    int unchangedChecks = 0;  // checks by status that found the listing current, before it is watched
    bool refused = false;     // no watch can be had for the folder (a file system that gives no notices, say)
};

// Whether the folder is known unchanged since the listing was last current:
// the watch is alive and has had no notice since. Reads the notices first,
// once within a WatchRead scope.
bool UnchangedByWatch(const ListingWatch &watch);

// After a check by status made the listing current (`reread` when it had to
// be read again): a watch it has counts from the notices read so far; one
// that has none, found current without a read a second time, gets one, its
// folder (`fd`) then checked again for a change between the two, which must
// still show `modified` and `links`.
void NoteChecked(ListingWatch &watch, int fd, bool reread, const struct timespec &modified, unsigned long links);

// The listing leaves the cache: its watch is given up when no listing uses it.
void ReleaseWatch(ListingWatch &watch);

// Closes the notices and every watch.
void ForgetWatches();

// While one lives, the notices are read once: a resolution of a path checks
// the folders on its way as of one moment.
class WatchRead {
public:
    WatchRead();
    ~WatchRead();
    WatchRead(const WatchRead &) = delete;
    WatchRead &operator=(const WatchRead &) = delete;
};

} // namespace hosted
} // namespace doskit

#endif
