#include "platform/hosted/view/NameIndex.h"

#include <string.h>

namespace doskit {
namespace hosted {

namespace {

void Split(const char fcb[kFcbNameSize], uint64_t &head, uint32_t &tail)
{
    memcpy(&head, fcb, 8);
    tail = static_cast<uint32_t>(static_cast<unsigned char>(fcb[8])) |
           static_cast<uint32_t>(static_cast<unsigned char>(fcb[9])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(fcb[10])) << 16;
}

// Names of one folder often differ in a byte or two ("FILE01", "FILE02"):
// a slot is chosen by the top bits of the product, which every bit of the
// name moves.
uint64_t Hash(uint64_t head, uint32_t tail)
{
    return (head ^ (static_cast<uint64_t>(tail) * 0xC2B2AE3D27D4EB4Fu)) * 0x9E3779B97F4A7C15u;
}

} // namespace

void NameIndex::Reset(size_t count)
{
    size_t room = 16;
    unsigned bits = 4;
    while (room < count * 2) {
        room *= 2;
        ++bits;
    }
    slots_.assign(room, Slot{0, 0, kNone});
    shift_ = 64 - bits;
    count_ = 0;
}

const NameIndex::Slot *NameIndex::SlotOf(uint64_t head, uint32_t tail) const
{
    // Linear probing: the name's slot, or the free slot where it would go.
    size_t mask = slots_.size() - 1;
    for (size_t at = static_cast<size_t>(Hash(head, tail) >> shift_);; at = (at + 1) & mask) {
        const Slot &slot = slots_[at];
        if (slot.position == kNone || (slot.head == head && slot.tail == tail))
            return &slot;
    }
}

NameIndex::Slot *NameIndex::SlotOf(uint64_t head, uint32_t tail)
{
    return const_cast<Slot *>(static_cast<const NameIndex *>(this)->SlotOf(head, tail));
}

uint32_t NameIndex::Find(const char fcb[kFcbNameSize]) const
{
    if (slots_.empty())
        return kNone;
    uint64_t head;
    uint32_t tail;
    Split(fcb, head, tail);
    return SlotOf(head, tail)->position;
}

uint32_t NameIndex::Add(const char fcb[kFcbNameSize], uint32_t position)
{
    uint64_t head;
    uint32_t tail;
    Split(fcb, head, tail);
    Slot *slot = SlotOf(head, tail);
    if (slot->position == kNone) {
        *slot = Slot{head, tail, position};
        ++count_;
    }
    return slot->position;
}

void NameIndex::Replace(const char fcb[kFcbNameSize], uint32_t position)
{
    uint64_t head;
    uint32_t tail;
    Split(fcb, head, tail);
    Slot *slot = SlotOf(head, tail);
    if (slot->position != kNone)
        slot->position = position;
}

} // namespace hosted
} // namespace doskit
