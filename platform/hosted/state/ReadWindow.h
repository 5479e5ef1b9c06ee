// The read window of a handle: where its next one-byte read lies in its
// read-ahead buffer, in a flat table by handle, so that the read takes a few
// loads and no lookup of the handle.
//
// A window is armed by a read through the general path that leaves the
// handle's pointer inside its buffer, and holds exactly what that path would
// find: the next byte at the pointer, the buffer's end, and the change word
// and stamp the buffer was filled under. While it is armed the bytes it gives
// are counted in the window, not yet in the handle's pointer: every service
// that reads or moves a handle's pointer or changes its buffer (read, write,
// move pointer, commit, close) disarms the handle's window first, which moves
// the pointer on by what the window gave. A change of the file through any
// handle of any process moves the change word, which the window checks at
// every read.
#ifndef DOSKIT_PLATFORM_HOSTED_STATE_READWINDOW_H
#define DOSKIT_PLATFORM_HOSTED_STATE_READWINDOW_H

#include "platform/hosted/state/FileChanges.h"

#include <stdint.h>

namespace doskit {
namespace hosted {

struct OpenFile;

// What the read looks at, in 32 bytes; what disarming needs stands apart.
struct ReadWindow {
    const char *next = nullptr;        // the byte at the handle's pointer; null when disarmed
    const char *end = nullptr;         // the end of what the buffer holds
    const uint64_t *word = nullptr;    // the file's change word
    uint64_t stamp = 0;                // the value the buffer was filled under
};
static_assert(sizeof(ReadWindow) == 32, "a window is indexed by a shift");

struct ArmedWindow {
    const char *armedAt = nullptr;     // `next` when the window was armed
    uint32_t *position = nullptr;      // the handle's pointer, as it was then
};

// Handles below this have a window; the others always take the general path.
const uint16_t kReadWindows = 64;
extern ReadWindow readWindows[kReadWindows];
extern ArmedWindow armedWindows[kReadWindows];

// The one-byte read the handle's window holds. => true with the byte stored
// and the pointer moved on, false when the general read must run.
inline bool ReadOneThroughWindow(uint16_t handle, void *out)
{
    if (handle >= kReadWindows)
        return false;
    ReadWindow &window = readWindows[handle];
    if (window.next == window.end || ChangeStamp(window.word) != window.stamp)
        return false;
    *static_cast<char *>(out) = *window.next++;
    return true;
}

// Moves the handle's pointer on by the bytes its window gave, and disarms it.
inline void DisarmWindow(uint16_t handle)
{
    if (handle >= kReadWindows)
        return;
    ReadWindow &window = readWindows[handle];
    if (window.next != nullptr) {
        const ArmedWindow &armed = armedWindows[handle];
        *armed.position += static_cast<uint32_t>(window.next - armed.armedAt);
    }
    window.next = window.end = nullptr;
}

void DisarmAllWindows();

// After a read through the general path: arms the window when the handle's
// buffer holds the byte at its pointer.
void ArmWindow(uint16_t handle, OpenFile &file);

} // namespace hosted
} // namespace doskit

#endif
