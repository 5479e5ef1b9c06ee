// A STRING (or PathName) for a fuzz target to work on, made as the input
// chooses: owned with a given room and text, or over a lent buffer with
// guard bytes around it.
#ifndef DOSKIT_FUZZ_HELD_H
#define DOSKIT_FUZZ_HELD_H

#include "Guarded.h"
#include "Input.h"

#include "strings/DosString.h"

#include <memory>
#include <string>

namespace doskit_fuzz {

template <class S> struct Held {
    std::unique_ptr<GuardedBuffer> lent;
    std::unique_ptr<S> value;

    S &operator*() { return *value; }
    S *operator->() { return value.get(); }
    void Check() const
    {
        if (lent)
            lent->Check();
    }
};

// Owned with room for 0 to 63 characters (sometimes many more), or lent
// with room for 0 to 63; the text it starts with comes from the input too.
template <class S> Held<S> MakeHeld(Input &in)
{
    Held<S> held;
    uint8_t form = in.Byte();
    INTEGER room = static_cast<INTEGER>((form & 0x40) != 0 ? in.Word() % 2000 : (form >> 1) % 32 + in.Byte() % 32);
    std::string text = in.Text();
    if ((form & 1) == 0) {
        held.value = std::make_unique<S>(text.c_str(), room);
    } else {
        if (room > 300)
            room = 300;
        held.lent = std::make_unique<GuardedBuffer>(static_cast<size_t>(room) + 1);
        held.value = std::make_unique<S>(room, held.lent->Data());
        *held.value = text.c_str();
    }
    return held;
}

} // namespace doskit_fuzz

#endif
