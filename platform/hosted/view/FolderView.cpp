#include "platform/hosted/view/FolderView.h"

#include "platform/hosted/posix/Containment.h"
#include "platform/hosted/posix/ThisProcess.h"
#include "platform/hosted/view/ShortNames.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <list>
#include <memory>
#include <stddef.h>
#include <string.h>
#include <string_view>
#include <time.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace doskit {
namespace hosted {

namespace {

// The cache keeps at most this many folders and, beyond the one in use,
// this many entries in all: enough for a walk over a tree of thousands of
// folders to find them all still listed the next time.
const size_t kCachedFolders = 8192;
const size_t kCachedEntries = 400000;
const size_t kCachedFolderBits = 65536;

// Where a folder's key starts its run in the open-addressed tables below
// (`extra` a further part of the key), before the mask of the table's size.
size_t HomeOfFolder(dev_t device, ino_t inode, uint64_t extra = 0)
{
    uint64_t h = (static_cast<uint64_t>(inode) ^ (static_cast<uint64_t>(device) << 32) ^ (extra << 48)) *
                 0x9E3779B97F4A7C15u;
    return static_cast<size_t>(h ^ (h >> 29));
}

struct CacheKey {
    dev_t device;
    ino_t inode;
    int codePage;
    bool operator==(const CacheKey &other) const
    {
        return device == other.device && inode == other.inode && codePage == other.codePage;
    }
};

struct Cached {
    CacheKey key;
    std::shared_ptr<FolderListing> listing;
    std::list<Cached>::iterator use; // its own place in the order of use
    size_t counted; // its entries as counted in Cache::entries
};

// The cached listings by key, in one open-addressed table of keys and places
// in the order of use that doubles as it fills: a lookup of a folder not
// cached, as every new folder of a walk is, reads one slot or a few
// neighbours.
class ListingIndex {
public:
    Cached *Find(const CacheKey &key) const
    {
        if (slots_.empty())
            return nullptr;
        const Slot &slot = slots_[At(key)];
        return slot.cached;
    }

    // Stores a key not stored yet.
    void Add(const CacheKey &key, Cached *cached)
    {
        if ((count_ + 1) * 2 > slots_.size())
            Grow();
        Slot &slot = slots_[At(key)];
        slot = Slot{key.device, key.inode, key.codePage, cached};
        ++count_;
    }

    void Remove(const CacheKey &key)
    {
        if (slots_.empty())
            return;
        size_t hole = At(key);
        if (slots_[hole].cached == nullptr)
            return;
        // Linear probing: each key after the hole in its run that may stand
        // in it moves back, so that every key stays reachable from its home.
        size_t mask = slots_.size() - 1;
        for (size_t next = (hole + 1) & mask; slots_[next].cached != nullptr; next = (next + 1) & mask) {
            size_t home = Home(slots_[next].device, slots_[next].inode, slots_[next].codePage) & mask;
            if (((next - home) & mask) >= ((next - hole) & mask)) {
                slots_[hole] = slots_[next];
                hole = next;
            }
        }
        slots_[hole].cached = nullptr;
        --count_;
    }

    void Clear()
    {
        for (Slot &slot : slots_)
            slot.cached = nullptr;
        count_ = 0;
    }

private:
    struct Slot {
        dev_t device;
        ino_t inode;
        int codePage;
        Cached *cached; // null for a free slot
    };

    static size_t Home(dev_t device, ino_t inode, int codePage)
    {
        return HomeOfFolder(device, inode, static_cast<unsigned>(codePage));
    }

    // The key's slot, or the free one where it would go.
    size_t At(const CacheKey &key) const
    {
        size_t mask = slots_.size() - 1;
        for (size_t at = Home(key.device, key.inode, key.codePage) & mask;; at = (at + 1) & mask) {
            const Slot &slot = slots_[at];
            if (slot.cached == nullptr ||
                (slot.device == key.device && slot.inode == key.inode && slot.codePage == key.codePage))
                return at;
        }
    }

    void Grow()
    {
        std::vector<Slot> old(slots_.empty() ? 1024 : slots_.size() * 2, Slot{0, 0, 0, nullptr});
        old.swap(slots_);
        for (const Slot &slot : old)
            if (slot.cached != nullptr)
                slots_[At(CacheKey{slot.device, slot.inode, slot.codePage})] = slot;
    }

    std::vector<Slot> slots_; // a power of two of them, at most half in use
    size_t count_ = 0;
};

// The kept bits of folders by device and inode, in one open-addressed table
// that doubles as it fills and is emptied whole at its bound: a memo is only
// ever a saved read.
class FolderBits {
public:
    KeptBitsMemo &Of(dev_t device, ino_t inode)
    {
        if (slots_.empty())
            slots_.resize(1024);
        Slot *slot = Find(device, inode);
        if (slot->used)
            return slot->memo;
        if ((count_ + 1) * 2 > slots_.size()) {
            if (slots_.size() >= 2 * kCachedFolderBits)
                Clear();
            else
                Grow();
            slot = Find(device, inode);
        }
        *slot = Slot{device, inode, true, KeptBitsMemo()};
        ++count_;
        return slot->memo;
    }

    void Clear()
    {
        for (Slot &slot : slots_)
            slot.used = false;
        count_ = 0;
    }

private:
    struct Slot {
        dev_t device = 0;
        ino_t inode = 0;
        bool used = false;
        KeptBitsMemo memo;
    };

    // The folder's slot, or the free one where it would go.
    Slot *Find(dev_t device, ino_t inode)
    {
        size_t mask = slots_.size() - 1;
        for (size_t at = HomeOfFolder(device, inode) & mask;; at = (at + 1) & mask) {
            Slot &slot = slots_[at];
            if (!slot.used || (slot.device == device && slot.inode == inode))
                return &slot;
        }
    }

    void Grow()
    {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot &slot : old)
            if (slot.used)
                *Find(slot.device, slot.inode) = slot;
    }

    std::vector<Slot> slots_; // a power of two of them, at most half in use
    size_t count_ = 0;
};

struct Cache {
    std::list<Cached> recent; // most recent first
    ListingIndex listings;
    // The entries of all listings, each counted when it was last stored (a
    // search brings its own listing up to date in between).
    size_t entries = 0;
    // The listings that have left the cache, which makes every hint to where
    // one is held stale.
    uint64_t drops = 0;
    FolderBits folderBits;
};

Cache &TheCache()
{
    static Cache cache;
    return cache;
}

bool Seen(const struct stat &status)
{
    return S_ISREG(status.st_mode) || S_ISDIR(status.st_mode);
}

bool SameTime(const struct timespec &a, const struct timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

int64_t Nanoseconds(const struct timespec &t)
{
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The entries of one read of a folder, as the host gave them: each record's
// name and type, in the buffer the records were read into.
struct HostNames {
    struct Name {
        const char *text;
        size_t length;
        unsigned char type;
    };
    std::unique_ptr<char[]> records;
    size_t room = 0; // of records
    std::vector<Name> names;
};

// The room a folder's read and naming use, kept from one folder to the next
// (a walk reads thousands in a row); what a large folder took beyond the
// room of a common one is given back after it.
const size_t kReadRoom = 32768;
const size_t kNamesKept = 1024;

struct ReadRoom {
    HostNames read;
    std::vector<const std::string *> hostNames;
    std::vector<char> fcbs;

    void GiveBackLarge()
    {
        if (read.room > kReadRoom) {
            read.records.reset();
            read.room = 0;
        }
        if (read.names.capacity() > kNamesKept)
            std::vector<HostNames::Name>().swap(read.names);
        if (hostNames.capacity() > kNamesKept)
            std::vector<const std::string *>().swap(hostNames);
        if (fcbs.capacity() > kNamesKept * kFcbNameSize)
            std::vector<char>().swap(fcbs);
    }
};

ReadRoom &TheReadRoom()
{
    static ReadRoom room;
    return room;
}

// Reads the folder's records with getdents64 into one buffer, grown as a
// large folder needs. A read that fails half-way ends the listing there, as
// readdir would.
bool ReadHostNames(const HostFolder &folder, HostNames &read)
{
    // A folder opened for reading is read from its start through its own
    // descriptor (sought there unless it is known to stand there); one opened
    // only as a place (O_PATH, where lseek fails) is opened again for reading.
    UniqueFd opened;
    int fd = folder.fd;
    FolderIdentity *identity = folder.identity;
    const bool atStart = identity != nullptr && identity->unread && identity->openedBy == ThisProcess() &&
                         identity->forksAtOpen == ForksMade();
    if (identity != nullptr)
        identity->unread = false;
    if (!atStart && lseek(fd, 0, SEEK_SET) != 0) {
        opened = UniqueFd(openat(folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!opened.Valid())
            return false;
        fd = opened.Get();
    }
    if (read.room < kReadRoom) {
        read.records.reset(new char[kReadRoom]);
        read.room = kReadRoom;
    }
    size_t used = 0;
    read.names.clear();
    for (;;) {
        if (read.room - used < 16384) {
            std::unique_ptr<char[]> larger(new char[read.room * 2]);
            memcpy(larger.get(), read.records.get(), used);
            read.records = std::move(larger);
            read.room *= 2;
        }
        ssize_t got = getdents64(fd, read.records.get() + used, read.room - used);
        if (got <= 0)
            break;
        used += static_cast<size_t>(got);
    }
    // Every record holds at least its 19-byte header and a name's first byte
    // and terminator, rounded up to 8 bytes.
    read.names.reserve(used / 24);
    for (size_t at = 0; at < used;) {
        const char *record = read.records.get() + at;
        unsigned short length;
        memcpy(&length, record + offsetof(struct dirent64, d_reclen), sizeof length);
        unsigned char type = static_cast<unsigned char>(record[offsetof(struct dirent64, d_type)]);
        const char *name = record + offsetof(struct dirent64, d_name);
        at += length;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        // Only files, folders and symlinks (which may lead to either) can be seen.
        if (type != DT_REG && type != DT_DIR && type != DT_LNK && type != DT_UNKNOWN)
            continue;
        read.names.push_back(HostNames::Name{name, strlen(name), type});
    }
    return true;
}

void AddEntry(std::vector<FolderEntry> &entries, uint32_t ordinal, const HostNames::Name &name)
{
    entries.emplace_back(ordinal, name.type, name.text, name.length);
}

// Keeps the entries still there in their order, adds new ones at the end and
// names them all again. The listing is replaced only once the whole is made.
void Merge(FolderListing &listing, const HostNames &read, const CodePage &page)
{
    const std::vector<HostNames::Name> &names = read.names;
    std::vector<FolderEntry> kept;
    kept.reserve(names.size());
    uint32_t nextOrdinal = listing.nextOrdinal;
    if (listing.entries.empty()) {
        for (const HostNames::Name &name : names)
            AddEntry(kept, nextOrdinal++, name);
    } else {
        std::unordered_map<std::string_view, size_t> present;
        present.reserve(names.size());
        for (size_t i = 0; i < names.size(); ++i)
            present.emplace(std::string_view(names[i].text, names[i].length), i);
        std::vector<bool> known(names.size(), false);
        for (const FolderEntry &entry : listing.entries) {
            auto found = present.find(entry.hostName);
            if (found != present.end()) {
                known[found->second] = true;
                kept.push_back(entry);
                kept.back().type = names[found->second].type;
                // The folder changed: the entry may name another folder now.
                kept.back().opened.reset();
            }
        }
        for (size_t i = 0; i < names.size(); ++i)
            if (!known[i])
                AddEntry(kept, nextOrdinal++, names[i]);
    }
    ReadRoom &room = TheReadRoom();
    std::vector<const std::string *> &hostNames = room.hostNames;
    hostNames.clear();
    hostNames.reserve(kept.size());
    for (const FolderEntry &entry : kept)
        hostNames.push_back(&entry.hostName);
    room.fcbs.resize(kept.size() * kFcbNameSize);
    char (*fcbs)[kFcbNameSize] = reinterpret_cast<char (*)[kFcbNameSize]>(room.fcbs.data());
    NameIndex index;
    NameFolder(hostNames, page, fcbs, index);
    size_t seen = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (fcbs[i][0] == '\0')
            continue; // no name left for it
        if (seen != i)
            kept[seen] = std::move(kept[i]);
        memcpy(kept[seen].fcb, fcbs[i], kFcbNameSize);
        ++seen;
    }
    if (seen != kept.size()) {
        // Entries left without a name moved the others: index them again.
        kept.resize(seen);
        index.Reset(seen);
        for (uint32_t i = 0; i < seen; ++i)
            index.Add(kept[i].fcb, i);
    }
    listing.entries = std::move(kept);
    listing.byDosName = std::move(index);
    listing.nextOrdinal = nextOrdinal;
}

} // namespace

bool SettledBefore(const struct timespec &stamp, const struct timespec &readAt)
{
    return stamp.tv_nsec != 0 && Nanoseconds(readAt) - Nanoseconds(stamp) > kTimestampSlackNs;
}

FolderEntry *FolderListing::Find(const std::string &dosName)
{
    char fcb[kFcbNameSize];
    ToFcbForm(dosName, fcb);
    uint32_t at = byDosName.Find(fcb);
    if (at == NameIndex::kNone)
        return nullptr;
    // Only a legal name has the form it is indexed by; any other text misses.
    char name[kDosNameRoom];
    size_t length = entries[at].DosName(name);
    return length == dosName.size() && memcmp(name, dosName.data(), length) == 0 ? &entries[at] : nullptr;
}

size_t FolderListing::IndexFrom(uint32_t ordinal) const
{
    return static_cast<size_t>(
        std::lower_bound(entries.begin(), entries.end(), ordinal,
                         [](const FolderEntry &entry, uint32_t value) { return entry.ordinal < value; }) -
        entries.begin());
}

namespace {

// Brings the listing up to date with its folder, whose status was just
// taken; `reread` tells whether it had to be read again.
bool Refresh(FolderListing &listing, const HostFolder &folder, const struct stat &status, bool &reread)
{
    reread = false;
    // The cache keeps a listing by its folder's device and inode, so only
    // the links and the modification time can have moved. A folder changed
    // within the slack of being read may change again without its
    // modification time moving, so such a listing is read again when next
    // asked for.
    if (listing.read && status.st_nlink == listing.links && SameTime(status.st_mtim, listing.modified) &&
        Nanoseconds(listing.readAt) - Nanoseconds(listing.modified) > kTimestampSlackNs)
        return true;
    reread = true;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    ReadRoom &room = TheReadRoom();
    struct GiveBack {
        ReadRoom &room;
        ~GiveBack() { room.GiveBackLarge(); }
    } giveBack{room};
    HostNames &read = room.read;
    if (!ReadHostNames(folder, read))
        return false;
    // Should the merge run out of memory half-way, the listing is read again next time.
    listing.read = false;
    Merge(listing, read, *folder.codePage);
    listing.links = status.st_nlink;
    listing.modified = status.st_mtim;
    listing.readAt = now;
    listing.read = true;
    static uint64_t reads = 0;
    listing.readNumber = ++reads;
    return true;
}

// The cached listing of a folder whose identity is known, or null.
Cached *CachedOf(Cache &cache, const FolderIdentity &identity, int codePage)
{
    CacheKey key{identity.device, identity.inode, codePage};
    if (identity.listingHint != nullptr && identity.hintDrops == cache.drops) {
        Cached *hinted = static_cast<Cached *>(const_cast<void *>(identity.listingHint));
        if (hinted->key == key)
            return hinted;
    }
    return cache.listings.Find(key);
}

void Hint(FolderIdentity *identity, const Cache &cache, const Cached &cached)
{
    if (identity == nullptr)
        return;
    identity->listingHint = &cached;
    identity->hintDrops = cache.drops;
}

void Drop(Cache &cache, Cached &cached)
{
    ReleaseWatch(cached.listing->watch);
    cache.entries -= cached.counted;
    cache.listings.Remove(cached.key);
    cache.recent.erase(cached.use);
    ++cache.drops;
}

} // namespace

std::shared_ptr<FolderListing> ListingOf(const HostFolder &folder, DotStatus *dot)
{
    Cache &cache = TheCache();
    const int codePage = folder.codePage->Number();
    FolderIdentity *identity = folder.identity;
    // A folder whose identity is known is found in the cache by it, and
    // when the host's notices say the folder is unchanged since its listing
    // was last current, that is its check.
    Cached *cached = identity != nullptr && identity->known ? CachedOf(cache, *identity, codePage) : nullptr;
    if (cached != nullptr && cached->listing->read && UnchangedByWatch(cached->listing->watch)) {
        cache.recent.splice(cache.recent.begin(), cache.recent, cached->use);
        Hint(identity, cache, *cached);
        return cached->listing;
    }
    // "." names the descriptor's own folder, so that its status serves as
    // the folder's: one call for both the check and a search's first entry.
    struct stat status;
    if (dot != nullptr && StatEntry(folder, ".", dot->entry)) {
        dot->taken = true;
        status = dot->entry.status;
    } else if (fstat(folder.fd, &status) != 0) {
        return nullptr;
    }
    CacheKey key{status.st_dev, status.st_ino, codePage};
    // A known identity is its descriptor's own, so its folder's status gives
    // the key it was looked up by.
    if (identity == nullptr || !identity->known || identity->device != key.device || identity->inode != key.inode) {
        if (identity != nullptr) {
            identity->device = status.st_dev;
            identity->inode = status.st_ino;
            identity->known = true;
            identity->listingHint = nullptr;
            identity->hintDrops = 0;
        }
        cached = cache.listings.Find(key);
    }
    std::shared_ptr<FolderListing> listing;
    bool reread;
    if (cached != nullptr) {
        listing = cached->listing;
        // A listing whose folder can no longer be read is dropped. One
        // that runs out of memory on the way is left as it was, to be read
        // again next time.
        if (!Refresh(*listing, folder, status, reread)) {
            Drop(cache, *cached);
            return nullptr;
        }
        cache.recent.splice(cache.recent.begin(), cache.recent, cached->use);
        cache.entries = cache.entries - cached->counted + listing->entries.size();
        cached->counted = listing->entries.size();
    } else {
        listing = std::make_shared<FolderListing>();
        if (!Refresh(*listing, folder, status, reread))
            return nullptr;
        cache.recent.push_front(Cached{key, listing, {}, listing->entries.size()});
        cached = &cache.recent.front();
        cached->use = cache.recent.begin();
        try {
            cache.listings.Add(key, cached);
        } catch (...) {
            // Out of memory: the order of use keeps only listings the index finds.
            cache.recent.pop_front();
            throw;
        }
        cache.entries += listing->entries.size();
    }
    NoteChecked(listing->watch, folder.fd, reread, listing->modified, listing->links);
    Hint(identity, cache, *cached);
    while (cache.recent.size() > 1 && (cache.recent.size() > kCachedFolders || cache.entries > kCachedEntries))
        Drop(cache, cache.recent.back());
    return listing;
}

void ForgetListings()
{
    ForgetWatches();
    ++TheCache().drops;
    TheCache().listings.Clear();
    TheCache().recent.clear();
    TheCache().entries = 0;
    TheCache().folderBits.Clear();
}

KeptBitsMemo &FolderKeptBits(dev_t device, ino_t inode)
{
    return TheCache().folderBits.Of(device, inode);
}

uint32_t DosSizeOf(const struct stat &status)
{
    if (S_ISDIR(status.st_mode))
        return 0;
    return status.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(status.st_size);
}

bool IsFolderOnTheWay(const HostFolder &folder, const struct stat &status)
{
    if (!S_ISDIR(status.st_mode))
        return false;
    auto same = [&](int fd) {
        struct stat other;
        return fstat(fd, &other) == 0 && other.st_dev == status.st_dev && other.st_ino == status.st_ino;
    };
    if (same(folder.fd) || same(folder.rootFd))
        return true;
    for (size_t slash = folder.relative.find('/'); slash != std::string::npos;
         slash = folder.relative.find('/', slash + 1)) {
        UniqueFd above(OpenBeneath(folder.rootFd, folder.relative.substr(0, slash), O_PATH | O_DIRECTORY));
        if (above.Valid() && same(above.Get()))
            return true;
    }
    return false;
}

bool StatEntry(const HostFolder &folder, const std::string &hostName, EntryStatus &entry)
{
    // The coarse clock is the one time stamps come from, and never ahead of it.
    clock_gettime(CLOCK_REALTIME_COARSE, &entry.statusAt);
    if (fstatat(folder.fd, hostName.c_str(), &entry.status, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    entry.isLink = S_ISLNK(entry.status.st_mode);
    if (entry.isLink) {
        UniqueFd target(OpenBeneath(folder.rootFd, JoinHostPath(folder.relative, hostName), O_PATH));
        if (!target.Valid() || fstat(target.Get(), &entry.status) != 0)
            return false;
        // DOS's tree has no cycles: a link back up it is not seen at all.
        if (IsFolderOnTheWay(folder, entry.status))
            return false;
    }
    return Seen(entry.status);
}

bool FindListed(const HostFolder &folder, const std::string &dosName, std::string &hostName, unsigned char &type)
{
    std::shared_ptr<FolderListing> listing = ListingOf(folder);
    const FolderEntry *entry = listing ? listing->Find(dosName) : nullptr;
    if (entry == nullptr)
        return false;
    hostName = entry->hostName;
    type = entry->type;
    return true;
}

} // namespace hosted
} // namespace doskit
