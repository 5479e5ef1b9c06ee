#include "platform/hosted/state/SearchTable.h"

#include <vector>

namespace doskit {
namespace hosted {

namespace {

const int kNone = -1;

// A slot holds its search in place, so that choosing one to reuse, which
// looks at the searches in their order of use, reads only the table.
struct Slot {
    Search search;
    bool held = false;
    uint32_t generation = 0;
    // Neighbours in the order of use of the slots that hold a search.
    int older = kNone;
    int newer = kNone;
};

// The slots, and those that hold a search in their order of use, least
// recent first, so that the one to reuse is found from that end.
struct Table {
    std::vector<Slot> slots = std::vector<Slot>(kSearchSlots);
    int oldest = kNone;
    int newest = kNone;
    size_t used = 0;

    void Unlink(int i)
    {
        Slot &slot = slots[i];
        (slot.older == kNone ? oldest : slots[slot.older].newer) = slot.newer;
        (slot.newer == kNone ? newest : slots[slot.newer].older) = slot.older;
        slot.older = slot.newer = kNone;
    }

    void LinkNewest(int i)
    {
        Slot &slot = slots[i];
        slot.older = newest;
        slot.newer = kNone;
        (newest == kNone ? oldest : slots[newest].newer) = i;
        newest = i;
    }

    void Take(int i, Search &&search)
    {
        slots[i].search = std::move(search);
        slots[i].held = true;
        LinkNewest(i);
        ++used;
    }

    void Touch(int i)
    {
        if (newest != i) {
            Unlink(i);
            LinkNewest(i);
        }
    }

    void Free(int i)
    {
        if (slots[i].held) {
            Unlink(i);
            slots[i].search = Search();
            slots[i].held = false;
            --used;
        }
    }

    // A free slot first (the lowest), then the least recently used search
    // that has ended, then the least recently used search.
    int ToReuse() const
    {
        if (used < slots.size()) {
            for (size_t i = 0;; ++i)
                if (!slots[i].held)
                    return static_cast<int>(i);
        }
        for (int i = oldest; i != kNone; i = slots[i].newer)
            if (slots[i].search.ended)
                return i;
        return oldest;
    }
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
    int chosen = table.ToReuse();
    Slot &target = table.slots[chosen];
    if (target.held) {
        target.search = std::move(search);
        table.Touch(chosen);
    } else {
        table.Take(chosen, std::move(search));
    }
    // Generation 0 is never handed out, so a zero-filled record matches nothing.
    if (++target.generation == 0)
        target.generation = 1;
    slot = static_cast<uint16_t>(chosen);
    generation = target.generation;
}

Search *FindSearch(uint16_t slot, uint32_t generation)
{
    Table &table = TheTable();
    if (slot >= table.slots.size())
        return nullptr;
    Slot &found = table.slots[slot];
    if (!found.held || found.generation != generation)
        return nullptr;
    table.Touch(slot);
    return &found.search;
}

void ClearSearches()
{
    Table &table = TheTable();
    for (size_t i = 0; i < table.slots.size(); ++i)
        table.Free(static_cast<int>(i));
}

void DropSearchesOn(const Drive *drive)
{
    Table &table = TheTable();
    for (size_t i = 0; i < table.slots.size(); ++i)
        if (table.slots[i].held && table.slots[i].search.folder.drive == drive)
            table.Free(static_cast<int>(i));
}

} // namespace hosted
} // namespace doskit
