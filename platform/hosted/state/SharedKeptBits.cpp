#include "platform/hosted/state/SharedKeptBits.h"

#include "platform/hosted/state/UserSharedTable.h"

#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

namespace doskit {
namespace hosted {

namespace {

// 262,144 slots in 32,768 buckets of 8: 8 MB, room for a tree of 100,000
// files and its folders at a third of it. The shared memory only takes the
// pages that are written.
const size_t kWays = 8;
const size_t kBuckets = 32768;
const size_t kSlotWords = kSharedKeptBitsSlotWords;
const size_t kTableWords = kBuckets * kWays * kSlotWords;
const size_t kTableBytes = kTableWords * sizeof(uint64_t);

// A slot: the inode; the device (32 bits) and the bits above it; the change
// time, seconds (34 bits) and nanoseconds above them; the check.
struct Slot {
    uint64_t words[kSlotWords];
};

const uint64_t kDeviceMask = 0xFFFFFFFFu;
const int kBitsShift = 32;
const int kNanosecondsShift = 34;
const uint64_t kSecondsMask = (uint64_t(1) << kNanosecondsShift) - 1;

// A bijection of 64-bit words that spreads every input bit over the output.
uint64_t Mix(uint64_t x)
{
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDu;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53u;
    x ^= x >> 33;
    return x;
}

// Chained through the bijection, so that slots differing in one word never
// share a check; odd, so that a slot of zeros never passes.
uint64_t CheckOf(const uint64_t *words)
{
    return Mix(Mix(Mix(words[0] ^ 0x6B65707462697473u) ^ words[1]) ^ words[2]) | 1;
}

// The slot's words but the check, for a file's status and bits; false when
// the key does not fit a slot.
bool SlotOf(const struct stat &status, uint8_t bits, Slot &slot)
{
    uint64_t device = static_cast<uint64_t>(status.st_dev);
    if (device > kDeviceMask || status.st_ctim.tv_sec < 0 ||
        static_cast<uint64_t>(status.st_ctim.tv_sec) > kSecondsMask || status.st_ctim.tv_nsec <= 0 ||
        status.st_ctim.tv_nsec >= 1000000000)
        return false;
    slot.words[0] = static_cast<uint64_t>(status.st_ino);
    slot.words[1] = device | static_cast<uint64_t>(bits) << kBitsShift;
    slot.words[2] = static_cast<uint64_t>(status.st_ctim.tv_sec) |
                    static_cast<uint64_t>(status.st_ctim.tv_nsec) << kNanosecondsShift;
    slot.words[3] = CheckOf(slot.words);
    return true;
}

struct Mapping {
    char name[64] = "";   // "" for the user's own table
    uint64_t *table = nullptr;
    bool tried = false;
};
Mapping mapping;

// The table, mapped at the first use; a child made by fork keeps the mapping.
uint64_t *Table()
{
    if (!mapping.tried) {
        mapping.tried = true;
        char own[64];
        snprintf(own, sizeof own, "/doskit-kept-bits-%lu", static_cast<unsigned long>(getuid()));
        const char *name = mapping.name[0] != '\0' ? mapping.name : own;
        mapping.table = static_cast<uint64_t *>(MapUserSharedTable(name, kTableBytes));
    }
    return mapping.table;
}

// Inodes that differ in their low bits alone share a run of neighbouring
// buckets (16 KB of the table).
const int kRunBits = 6;
const size_t kRunBuckets = size_t(1) << kRunBits;

// The slots a file's entry may take, in the order they are tried: the ways
// of its bucket, then those of the next bucket of its run, where a full
// bucket spills. Chosen by device and inode alone, so that the entries of one
// file at its successive change times meet there. The files of a folder made
// together mostly have neighbouring inodes, and so share a few pages of the
// table rather than each reaching another; the bucket within the run is a
// hash of the whole inode, so that inodes taken at any stride spread over the
// run's buckets.
const size_t kTried = 2 * kWays;

class SlotsOf {
public:
    SlotsOf(uint64_t *table, const Slot &key)
    {
        uint64_t inode = key.words[0];
        uint64_t device = Mix(key.words[1] & kDeviceMask);
        run_ = table + static_cast<size_t>(Mix((inode >> kRunBits) ^ device) % (kBuckets / kRunBuckets)) *
                           kRunBuckets * kWays * kSlotWords;
        within_ = static_cast<size_t>(Mix(inode ^ (device << 1)) % kRunBuckets);
    }

    // The ith slot tried, i < kTried.
    uint64_t *operator[](size_t i) const
    {
        size_t bucket = (within_ + i / kWays) % kRunBuckets;
        return run_ + (bucket * kWays + i % kWays) * kSlotWords;
    }

private:
    uint64_t *run_;
    size_t within_;
};

void Load(const uint64_t *at, Slot &slot)
{
    for (size_t i = 0; i < kSlotWords; ++i)
        slot.words[i] = __atomic_load_n(&at[i], __ATOMIC_RELAXED);
}

bool Intact(const Slot &slot)
{
    return slot.words[3] == CheckOf(slot.words);
}

bool SameFile(const Slot &a, const Slot &b)
{
    return a.words[0] == b.words[0] && (a.words[1] & kDeviceMask) == (b.words[1] & kDeviceMask);
}

// A slot never written since the table was made or emptied. A file's slots
// are taken in order, so none after it is in use (were one, it would only be
// missed: a miss costs a read of the file, never a wrong answer).
bool Unused(const Slot &slot)
{
    return (slot.words[0] | slot.words[1] | slot.words[2] | slot.words[3]) == 0;
}

} // namespace

bool FindSharedKeptBits(const struct stat &status, uint8_t &bits)
{
    Slot key;
    uint64_t *table = Table();
    if (table == nullptr || !SlotOf(status, 0, key))
        return false;
    SlotsOf slots(table, key);
    for (size_t i = 0; i < kTried; ++i) {
        Slot slot;
        Load(slots[i], slot);
        if (Unused(slot))
            return false;
        if (SameFile(slot, key) && slot.words[2] == key.words[2] && (slot.words[1] >> kBitsShift) <= 0xFF &&
            Intact(slot)) {
            bits = static_cast<uint8_t>(slot.words[1] >> kBitsShift);
            return true;
        }
    }
    return false;
}

void KeepSharedKeptBits(const struct stat &status, uint8_t bits)
{
    Slot key;
    uint64_t *table = Table();
    if (table == nullptr || !SlotOf(status, bits, key))
        return;
    SlotsOf slots(table, key);
    // The file's own slot (an earlier change time of it), else the first that
    // holds nothing, else one of its bucket that the key picks.
    uint64_t *chosen = nullptr;
    for (size_t i = 0; i < kTried; ++i) {
        Slot slot;
        Load(slots[i], slot);
        if (Unused(slot)) {
            if (chosen == nullptr)
                chosen = slots[i];
            break;
        }
        if (!Intact(slot)) {
            if (chosen == nullptr)
                chosen = slots[i];
        } else if (SameFile(slot, key)) {
            if (memcmp(&slot, &key, sizeof slot) == 0)
                return;
            chosen = slots[i];
            break;
        }
    }
    if (chosen == nullptr)
        chosen = slots[static_cast<size_t>(key.words[3] >> 61) % kWays];
    for (size_t i = 0; i < kSlotWords; ++i)
        __atomic_store_n(&chosen[i], key.words[i], __ATOMIC_RELAXED);
}

void EmptySharedKeptBits()
{
    uint64_t *table = Table();
    if (table == nullptr)
        return;
    // Giving the pages back leaves zeros for every process that maps them.
    if (madvise(table, kTableBytes, MADV_REMOVE) == 0)
        return;
    for (size_t i = 0; i < kTableWords; ++i)
        __atomic_store_n(&table[i], 0, __ATOMIC_RELAXED);
}

void UseSharedKeptBitsTable(const char *name)
{
    if (mapping.table != nullptr)
        munmap(mapping.table, kTableBytes);
    mapping.table = nullptr;
    mapping.tried = false;
    snprintf(mapping.name, sizeof mapping.name, "%s", name != nullptr ? name : "");
}

size_t SharedKeptBitsTableBytes()
{
    return kTableBytes;
}

} // namespace hosted
} // namespace doskit
