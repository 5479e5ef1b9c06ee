#include "platform/hosted/state/SearchTable.h"

#include <memory>

namespace doskit {
namespace hosted {

namespace {

struct Slot {
    std::unique_ptr<Search> search;
    uint32_t generation = 0;
    uint64_t lastUse = 0;
};

struct Table {
    std::vector<Slot> slots = std::vector<Slot>(kSearchSlots);
    uint64_t clock = 0;
};

Table &TheTable()
{
    static Table table;
    return table;
}

} // namespace

void AddSearch(Search &&search, uint16_t &slot, uint32_t &generation)
{
    Table &table = TheTable();
    size_t chosen = 0;
    // Ranks a slot for reuse: free first, then an ended search, then any;
    // within a rank the least recently used.
    auto rank = [&](size_t i) {
        const Slot &slot = table.slots[i];
        return !slot.search ? 0 : slot.search->ended ? 1 : 2;
    };
    for (size_t i = 1; i < table.slots.size() && rank(chosen) != 0; ++i) {
        if (rank(i) < rank(chosen) ||
            (rank(i) == rank(chosen) && table.slots[i].lastUse < table.slots[chosen].lastUse))
            chosen = i;
    }
    Slot &target = table.slots[chosen];
    target.search.reset(new Search(std::move(search)));
    // Generation 0 is never handed out, so a zero-filled record matches nothing.
    if (++target.generation == 0)
        target.generation = 1;
    target.lastUse = ++table.clock;
    slot = static_cast<uint16_t>(chosen);
    generation = target.generation;
}

Search *FindSearch(uint16_t slot, uint32_t generation)
{
    Table &table = TheTable();
    if (slot >= table.slots.size())
        return nullptr;
    Slot &found = table.slots[slot];
    if (!found.search || found.generation != generation)
        return nullptr;
    found.lastUse = ++table.clock;
    return found.search.get();
}

void ClearSearches()
{
    for (Slot &slot : TheTable().slots)
        slot.search.reset();
}

void DropSearchesOn(const Drive *drive)
{
    for (Slot &slot : TheTable().slots)
        if (slot.search && slot.search->folder.drive == drive)
            slot.search.reset();
}

} // namespace hosted
} // namespace doskit
