#include "platform/hosted/state/SharedKeptBits.h"

#include "platform/hosted/state/UserSharedTable.h"

#include <stdio.h>
#include <sys/mman.h>
#include <unistd.h>

namespace doskit {
namespace hosted {

namespace {

// The table is made of blocks of 32 two-word entries (512 bytes), eight to a
// page. A block holds the files of 31 consecutive inodes of one device: its
// first entry names them (the inode divided by 31; the device and a mark of
// use), the others are the entries of its inodes in order, each the change
// time (seconds, 34 bits, and nanoseconds above them) and a word of the bits
// (low 8 bits) under a check. The files of a folder made together mostly have
// neighbouring inodes, and so share a block or two, and the blocks of 248
// consecutive inodes share a page: a walk reaches a page for every 248 inodes
// rather than one for every few files, and reads each folder's entries from
// a few neighbouring cache lines. 2,048 pages (8 MB), room for 500,000
// inodes; the shared memory only takes the pages that are touched.
const size_t kEntryWords = 2;
const size_t kBlockEntries = 32;
const uint64_t kBlockInodes = kBlockEntries - 1;
const size_t kBlockWords = kBlockEntries * kEntryWords;
const size_t kPageBlocks = 8;
const size_t kPages = 2048;
const size_t kTableWords = kPages * kPageBlocks * kBlockWords;
const size_t kTableBytes = kTableWords * sizeof(uint64_t);

// A block's group is taken by the first of these pages (in the same place of
// each) that is free or its own.
const size_t kTriedPages = 4;

const uint64_t kDeviceMask = 0xFFFFFFFFu;
const uint64_t kInUse = uint64_t(1) << 32;
const int kNanosecondsShift = 34;
const uint64_t kSecondsMask = (uint64_t(1) << kNanosecondsShift) - 1;
const uint64_t kBitsMask = 0xFF;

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

// A file's key, as the table holds it.
struct Key {
    uint64_t inode;
    uint64_t device;  // below 2^32
    uint64_t changed; // the change time's word
};

// False when the key does not fit the table.
bool KeyOf(const struct stat &status, Key &key)
{
    uint64_t device = static_cast<uint64_t>(status.st_dev);
    if (device > kDeviceMask || status.st_ctim.tv_sec < 0 ||
        static_cast<uint64_t>(status.st_ctim.tv_sec) > kSecondsMask || status.st_ctim.tv_nsec <= 0 ||
        status.st_ctim.tv_nsec >= 1000000000)
        return false;
    key.inode = static_cast<uint64_t>(status.st_ino);
    key.device = device;
    key.changed = static_cast<uint64_t>(status.st_ctim.tv_sec) |
                  static_cast<uint64_t>(status.st_ctim.tv_nsec) << kNanosecondsShift;
    return true;
}

// The word of the bits of an entry for `key`: a check over the whole key and
// the bits, chained through the bijection, above them; odd, so that a word
// of zeros never passes. An entry holds the change time itself, and its block
// the rest of the key: a reader compares all of it, and the check only tells
// an entry made of the words of two writes (or written under another group of
// inodes than its block names now) from one that is whole.
uint64_t BitsWordOf(const Key &key, uint64_t bits)
{
    uint64_t check = Mix(Mix(Mix(key.inode ^ 0x6B65707462697473u) ^ (key.device | bits << 32)) ^ key.changed);
    return (check | 1) << 8 | bits;
}

struct Mapping {
    char name[64] = "";   // "" for the user's own table
    uint64_t *table = nullptr;
    bool tried = false;
};
Mapping mapping;

// The table, mapped at the first use; a child made by fork keeps the mapping.
// The user's own has a name of this layout's: a program built with another
// layout keeps its table under another name and never reads this one.
uint64_t *Table()
{
    if (!mapping.tried) {
        mapping.tried = true;
        char own[64];
        snprintf(own, sizeof own, "/doskit-kept-bits-b-%lu", static_cast<unsigned long>(getuid()));
        const char *name = mapping.name[0] != '\0' ? mapping.name : own;
        mapping.table = static_cast<uint64_t *>(MapUserSharedTable(name, kTableBytes));
    }
    return mapping.table;
}

// The blocks a file's group may take, in the order they are tried, and where
// its entry lies in each. Chosen by device and inode alone, never by what the
// table holds.
class BlocksOf {
public:
    BlocksOf(uint64_t *table, const Key &key) : table_(table)
    {
        group_ = key.inode / kBlockInodes;
        name_ = key.device | kInUse;
        uint64_t pageGroup = group_ / kPageBlocks;
        firstPage_ = static_cast<size_t>(Mix(Mix(pageGroup) ^ key.device) % kPages);
        blockOffset_ = static_cast<size_t>(group_ % kPageBlocks) * kBlockWords;
        entryOffset_ = static_cast<size_t>(key.inode % kBlockInodes + 1) * kEntryWords;
    }

    // The ith block tried, i < kTriedPages.
    uint64_t *Block(size_t i) const
    {
        return table_ + ((firstPage_ + i) % kPages) * kPageBlocks * kBlockWords + blockOffset_;
    }
    uint64_t *Entry(uint64_t *block) const { return block + entryOffset_; }

    // Whether the block names the group, or no group at all.
    bool Names(const uint64_t *block) const { return Load(block, 0) == group_ && Load(block, 1) == name_; }
    static bool Unused(const uint64_t *block) { return (Load(block, 0) | Load(block, 1)) == 0; }

    // Names the group in `block`, left to another group before: the entries
    // of that group go with it.
    void Take(uint64_t *block) const
    {
        bool used = !Unused(block);
        Store(block, 0, group_);
        Store(block, 1, name_);
        if (used)
            for (size_t i = kEntryWords; i < kBlockWords; ++i)
                Store(block, i, 0);
    }

    static uint64_t Load(const uint64_t *at, size_t i) { return __atomic_load_n(&at[i], __ATOMIC_RELAXED); }
    static void Store(uint64_t *at, size_t i, uint64_t word) { __atomic_store_n(&at[i], word, __ATOMIC_RELAXED); }

private:
    uint64_t *table_;
    uint64_t group_;
    uint64_t name_;
    size_t firstPage_;
    size_t blockOffset_;
    size_t entryOffset_;
};

} // namespace

bool FindSharedKeptBits(const struct stat &status, uint8_t &bits)
{
    Key key;
    uint64_t *table = Table();
    if (table == nullptr || !KeyOf(status, key))
        return false;
    BlocksOf blocks(table, key);
    for (size_t i = 0; i < kTriedPages; ++i) {
        const uint64_t *block = blocks.Block(i);
        if (blocks.Names(block)) {
            const uint64_t *entry = blocks.Entry(const_cast<uint64_t *>(block));
            if (BlocksOf::Load(entry, 0) != key.changed)
                return false;
            uint64_t word = BlocksOf::Load(entry, 1);
            if (word != BitsWordOf(key, word & kBitsMask))
                return false;
            bits = static_cast<uint8_t>(word & kBitsMask);
            return true;
        }
        // A group's blocks are taken in order, so none after a block never
        // taken is in use (were one, it would only be missed: a miss costs
        // a read of the file, never a wrong answer).
        if (BlocksOf::Unused(block))
            return false;
    }
    return false;
}

void KeepSharedKeptBits(const struct stat &status, uint8_t bits)
{
    Key key;
    uint64_t *table = Table();
    if (table == nullptr || !KeyOf(status, key))
        return;
    BlocksOf blocks(table, key);
    // The group's own block, else the first never taken, else one the key
    // picks, taken from the group it names.
    uint64_t *chosen = nullptr;
    bool named = false;
    for (size_t i = 0; i < kTriedPages && chosen == nullptr; ++i) {
        uint64_t *block = blocks.Block(i);
        named = blocks.Names(block);
        if (named || BlocksOf::Unused(block))
            chosen = block;
    }
    if (chosen == nullptr)
        chosen = blocks.Block(static_cast<size_t>(Mix(key.changed ^ key.inode) % kTriedPages));
    if (!named)
        blocks.Take(chosen);
    uint64_t *entry = blocks.Entry(chosen);
    uint64_t word = BitsWordOf(key, bits);
    if (BlocksOf::Load(entry, 0) == key.changed && BlocksOf::Load(entry, 1) == word)
        return;
    BlocksOf::Store(entry, 0, key.changed);
    BlocksOf::Store(entry, 1, word);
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
