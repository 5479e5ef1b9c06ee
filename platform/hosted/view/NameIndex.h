// The DOS names of one folder by their 11-character form ("README  TXT"),
// each standing for a position (of a listing's entry): an open-addressed
// table of 16-byte slots, one allocation for a whole folder. The form of a
// legal name is that name's alone, since neither field holds blanks or dots.
#ifndef DOSKIT_PLATFORM_HOSTED_VIEW_NAMEINDEX_H
#define DOSKIT_PLATFORM_HOSTED_VIEW_NAMEINDEX_H

#include "platform/hosted/view/NameRules.h"

#include <stddef.h>
#include <stdint.h>
#include <vector>

namespace doskit {
namespace hosted {

class NameIndex {
public:
    static const uint32_t kNone = 0xFFFFFFFF;

    // Empties the index, with room for `count` names: no more may be added
    // until the next reset.
    void Reset(size_t count);
    size_t Size() const { return count_; }

    // => the position kept under the name, or kNone.
    uint32_t Find(const char fcb[kFcbNameSize]) const;
    // Keeps `position` under the name unless one is kept under it already.
    // => the position the name stands for now.
    uint32_t Add(const char fcb[kFcbNameSize], uint32_t position);
    // Makes a name already kept stand for `position`.
    void Replace(const char fcb[kFcbNameSize], uint32_t position);

private:
    struct Slot {
        uint64_t head;      // bytes 0-7 of the form
        uint32_t tail;      // bytes 8-10
        uint32_t position;  // kNone for a free slot
    };

    Slot *SlotOf(uint64_t head, uint32_t tail);
    const Slot *SlotOf(uint64_t head, uint32_t tail) const;

    std::vector<Slot> slots_; // a power of two of them, at least twice the room
    unsigned shift_ = 64;     // 64 less the bits of a slot's number
    size_t count_ = 0;
};

} // namespace hosted
} // namespace doskit

#endif
