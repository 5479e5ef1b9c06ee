/*
 * Maintains the shared table of change words and lock counts, found by hashing a file's device and
 * inode. A FileChange object raises the word when built and settles it when destroyed, so it must
 * live across the whole change. Lock counts sit in the table's second half at the same slot index,
 * and updates are atomic because other processes map the same words.
 */
#include "platform/hosted/state/FileChanges.h"

#include "platform/hosted/state/UserSharedTable.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace doskit {
namespace hosted {

namespace {

const size_t kSlots = 4096;
// The change words, then as many lock counts.
const size_t kTableWords = 2 * kSlots;
const uint64_t kUnderWay = uint64_t(1) << 48;

// The table, mapped once per process; a child made by fork keeps the mapping.
uint64_t *Table()
{
    // Initialised on the first call only: a failed mapping leaves null for good, and later calls
    // do not try again.
    static uint64_t *table = [] () -> uint64_t * {
        char name[64];
        snprintf(name, sizeof name, "/doskit-file-changes-%lu", static_cast<unsigned long>(getuid()));
        return static_cast<uint64_t *>(MapUserSharedTable(name, kTableWords * sizeof(uint64_t)));
    }();
    return table;
}

uint64_t *SlotOf(dev_t device, ino_t inode)
{
    uint64_t *table = Table();
    if (table == nullptr)
        return nullptr;
    uint64_t key = static_cast<uint64_t>(inode) * 0x9E3779B97F4A7C15u ^ static_cast<uint64_t>(device) * 0xC2B2AE3D27D4EB4Fu;
    // The index comes from the upper half of the mixed key and stays within 0 to 4095.
    return &table[(key >> 32) % kSlots];
}

uint64_t *LockCountOf(dev_t device, ino_t inode)
{
    uint64_t *slot = SlotOf(device, inode);
    // Slot 5 has its lock count at word 4101.
    return slot == nullptr ? nullptr : slot + kSlots;
}

struct Stream {
    bool known;
    uint64_t *word;
};
Stream streams[3];

uint64_t *SlotOfStream(int fd)
{
    if (fd < 0 || fd > 2)
        return nullptr;
    Stream &stream = streams[fd];
    if (!stream.known) {
        struct stat status;
        // Set before the lookup, so a closed stream or one that is no regular file is remembered
        // as null too, without another fstat at each write.
        stream.known = true;
        stream.word = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) ? SlotOf(status.st_dev, status.st_ino)
                                                                         : nullptr;
    }
    return stream.word;
}

} // namespace

void ForgetStreamFiles()
{
    for (Stream &stream : streams)
        stream.known = false;
}

const uint64_t *ChangeWordOf(dev_t device, ino_t inode)
{
    return SlotOf(device, inode);
}

bool NoLocksHeld(dev_t device, ino_t inode)
{
    const uint64_t *count = LockCountOf(device, inode);
    // A null count means unknown, not zero, so the caller must still ask the host.
    return count != nullptr && __atomic_load_n(count, __ATOMIC_SEQ_CST) == 0;
}

void CountLockTaken(dev_t device, ino_t inode)
{
    if (uint64_t *count = LockCountOf(device, inode))
        __atomic_fetch_add(count, 1, __ATOMIC_SEQ_CST);
}

void CountLockGiven(dev_t device, ino_t inode)
{
    if (uint64_t *count = LockCountOf(device, inode))
        __atomic_fetch_sub(count, 1, __ATOMIC_SEQ_CST);
}

FileChange::FileChange(dev_t device, ino_t inode) : word_(SlotOf(device, inode))
{
    if (word_ != nullptr)
        __atomic_fetch_add(word_, kUnderWay, __ATOMIC_SEQ_CST);
}

FileChange::FileChange(int streamFd) : word_(SlotOfStream(streamFd))
{
    if (word_ != nullptr)
        __atomic_fetch_add(word_, kUnderWay, __ATOMIC_SEQ_CST);
}

FileChange::~FileChange()
{
    // The unsigned sum wraps, taking one from the top 16 bits and adding one below in a single
    // step: one change under way over 7 done becomes none over 8. The word kept since construction
    // is used, so ForgetStreamFiles in between cannot unbalance it.
    if (word_ != nullptr)
        __atomic_fetch_add(word_, 1 - kUnderWay, __ATOMIC_SEQ_CST);
}

} // namespace hosted
} // namespace doskit
