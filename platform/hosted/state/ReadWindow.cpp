/*
 * Keeps two tables under one handle index: one-byte reads touch only the first, disarming uses
 * both to bring the handle's pointer up to date.
 */
#include "platform/hosted/state/ReadWindow.h"

#include "platform/hosted/state/HandleTable.h"

namespace doskit {
namespace hosted {

ReadWindow readWindows[kReadWindows];
ArmedWindow armedWindows[kReadWindows];

void DisarmAllWindows()
{
    for (uint16_t handle = 0; handle < kReadWindows; ++handle)
        DisarmWindow(handle);
}

void ArmWindow(uint16_t handle, OpenFile &file)
{
    const ReadBuffer &buffer = file.readBuffer;
    // A pointer before the buffer wraps round (99 - 100 gives 0xFFFFFFFF), so the length test
    // refuses it too.
    const uint32_t offset = file.position - buffer.start;
    if (handle >= kReadWindows || offset >= buffer.length || file.duplicated)
        return;
    ReadWindow &window = readWindows[handle];
    window.next = buffer.bytes.get() + offset;
    window.end = buffer.bytes.get() + buffer.length;
    window.word = buffer.word;
    window.stamp = buffer.stamp;
    armedWindows[handle].armedAt = window.next;
    // DisarmWindow writes through this address, so the file must outlive the armed window.
    armedWindows[handle].position = &file.position;
}

} // namespace hosted
} // namespace doskit
