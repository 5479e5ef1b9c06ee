#include "platform/hosted/view/FolderWatch.h"

#include <errno.h>
#include <linux/magic.h>
#include <pthread.h>
#include <stdio.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <unordered_map>

namespace doskit {
namespace hosted {

namespace {

// What changes a listing: an entry made, removed or renamed, or the folder
// itself gone.
const uint32_t kNotices = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

// The checks by status a listing must pass before it is watched: a folder
// listed once and never again costs no watch.
const int kChecksBeforeWatch = 2;

struct Watched {
    uint64_t generation;
    uint64_t notices = 0;
    int users = 0;
};

struct Notices {
    int fd = -1;
    bool unusable = false;              // no inotify, or too many instances
    uint64_t generations = 0;
    std::unordered_map<int, Watched> watches;
    int scopes = 0;                     // WatchRead objects alive
    bool readInScope = false;
};

Notices &TheNotices()
{
    static Notices notices;
    return notices;
}

void Close(Notices &notices)
{
    if (notices.fd >= 0)
        close(notices.fd);
    notices.fd = -1;
    notices.watches.clear();
}

// A child made by fork shares the parent's notices: reading them would take
// them from the parent, so the child starts without any.
void InChild()
{
    Notices &notices = TheNotices();
    Close(notices);
    notices.scopes = 0;
    notices.readInScope = false;
}

bool Open(Notices &notices)
{
    if (notices.fd >= 0)
        return true;
    if (notices.unusable)
        return false;
    static bool forkHandled = pthread_atfork(nullptr, nullptr, InChild) == 0;
    if (!forkHandled) {
        notices.unusable = true;
        return false;
    }
    notices.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (notices.fd < 0)
        notices.unusable = true;
    return notices.fd >= 0;
}

void TakeAllForChanged(Notices &notices)
{
    for (auto &watched : notices.watches)
        ++watched.second.notices;
}

// Reads every notice queued. A queue that overflowed has lost notices, and
// a read that fails may have, so every watch is then taken for changed.
void ReadNotices(Notices &notices)
{
    if (notices.fd < 0)
        return;
    // Mostly there are none: the size of the queue tells so without a read.
    int queued = 0;
    if (ioctl(notices.fd, FIONREAD, &queued) == 0 && queued == 0)
        return;
    alignas(struct inotify_event) char buffer[16384];
    for (;;) {
        ssize_t got = read(notices.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno == EAGAIN)
            return; // none left
        if (got <= 0) {
            TakeAllForChanged(notices);
            return;
        }
        for (char *at = buffer; at < buffer + got;) {
            const struct inotify_event *event = reinterpret_cast<const struct inotify_event *>(at);
            at += sizeof(struct inotify_event) + event->len;
            if ((event->mask & IN_Q_OVERFLOW) != 0) {
                TakeAllForChanged(notices);
                continue;
            }
            auto found = notices.watches.find(event->wd);
            if (found == notices.watches.end())
                continue;
            if ((event->mask & IN_IGNORED) != 0)
                notices.watches.erase(found); // the watch is gone with its folder
            else
                ++found->second.notices;
        }
    }
}

void ReadNoticesOnce(Notices &notices)
{
    if (notices.scopes > 0 && notices.readInScope)
        return;
    ReadNotices(notices);
    notices.readInScope = notices.scopes > 0;
}

// Only local file systems give a notice for every change; a network file
// system changed by another machine gives none.
bool GivesNotices(int fd)
{
    struct statfs system;
    if (fstatfs(fd, &system) != 0)
        return false;
    switch (static_cast<uint32_t>(system.f_type)) {
    case EXT4_SUPER_MAGIC: // also ext2 and ext3
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

const Watched *Current(const Notices &notices, const ListingWatch &watch)
{
    if (watch.watch < 0)
        return nullptr;
    auto found = notices.watches.find(watch.watch);
    return found != notices.watches.end() && found->second.generation == watch.generation ? &found->second : nullptr;
}

} // namespace

bool UnchangedByWatch(const ListingWatch &watch)
{
    Notices &notices = TheNotices();
    if (watch.watch < 0 || notices.fd < 0)
        return false;
    ReadNoticesOnce(notices);
    const Watched *watched = Current(notices, watch);
    return watched != nullptr && watched->notices == watch.seen;
}

void NoteChecked(ListingWatch &watch, int fd, bool reread, const struct timespec &modified, unsigned long links)
{
    Notices &notices = TheNotices();
    if (const Watched *watched = Current(notices, watch)) {
        watch.seen = watched->notices;
        return;
    }
    if (reread || watch.refused || ++watch.unchangedChecks < kChecksBeforeWatch)
        return;
    ReleaseWatch(watch);
    if (!GivesNotices(fd) || !Open(notices)) {
        watch.refused = true;
        return;
    }
    // The folder as its descriptor reaches it, through its magic link.
    char path[32];
    snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    int number = inotify_add_watch(notices.fd, path, kNotices | IN_ONLYDIR);
    if (number < 0) {
        watch.refused = true; // the user's watches are all taken, say
        return;
    }
    auto added = notices.watches.emplace(number, Watched{++notices.generations});
    Watched &watched = added.first->second;
    ++watched.users;
    watch.watch = number;
    watch.generation = watched.generation;
    watch.seen = watched.notices;
    // A change between the check and the watch shows in the folder's status.
    struct stat status;
    if (fstat(fd, &status) != 0 || status.st_mtim.tv_sec != modified.tv_sec ||
        status.st_mtim.tv_nsec != modified.tv_nsec || status.st_nlink != links)
        ReleaseWatch(watch);
}

void ReleaseWatch(ListingWatch &watch)
{
    Notices &notices = TheNotices();
    auto found = notices.watches.find(watch.watch);
    if (watch.watch >= 0 && found != notices.watches.end() && found->second.generation == watch.generation &&
        --found->second.users == 0) {
        inotify_rm_watch(notices.fd, watch.watch);
        notices.watches.erase(found);
    }
    watch.watch = -1;
    watch.generation = 0;
}

void ForgetWatches()
{
    Close(TheNotices());
}

WatchRead::WatchRead()
{
    Notices &notices = TheNotices();
    if (notices.scopes++ == 0)
        notices.readInScope = false;
}

WatchRead::~WatchRead()
{
    Notices &notices = TheNotices();
    if (--notices.scopes == 0)
        notices.readInScope = false;
}

} // namespace hosted
} // namespace doskit
