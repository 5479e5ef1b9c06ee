/*
 * Holds the process's handle table, a vector whose index is the DOS handle and whose empty entries
 * are free handles. Opens enter through AddHandle, duplicates share one OpenFile through its
 * reference count, and emptying the last slot that refers to it runs the destructor, which gives
 * back locks and descriptor. Read windows are disarmed before a handle is duplicated, replaced or
 * removed.
 */
#include "platform/hosted/state/HandleTable.h"

#include "platform/hosted/state/ReadWindow.h"

#include "platform/hosted/state/Locks.h"

#include <algorithm>
#include <unistd.h>

namespace doskit {
namespace hosted {

namespace {

struct Handles {
    std::vector<std::shared_ptr<OpenFile>> slots; // a duplicated handle shares its open file
    bool ready = false;
};

std::unique_ptr<OpenFile> StandardHandle(int index)
{
    std::unique_ptr<OpenFile> file(new OpenFile);
    if (index <= 2) {
        file->kind = OpenFile::Kind::HostStream;
        file->fd = index;
        file->access = index == 0 ? kAccessRead : kAccessWrite;
    } else {
        // fd stays -1 here, and the destructor acts only on Kind::File, so neither these nor the
        // host streams are ever closed by it.
        file->kind = OpenFile::Kind::NullDevice;
        file->access = kAccessReadWrite;
    }
    file->sharing = kShareDenyNone;
    return file;
}

// Never destroyed: at exit the host closes the descriptors itself, and an
// open file's destructor would reach tables that are gone by then.
Handles &TheHandles()
{
    static Handles &handles = *new Handles;
    // Separate from the static's own initialisation so that ResetHandles can clear the flag and
    // have the standard handles built again.
    if (!handles.ready) {
        handles.ready = true;
        handles.slots.resize(kDefaultHandleCount);
        for (int i = 0; i < 5; ++i)
            handles.slots[i] = StandardHandle(i);
    }
    return handles;
}

} // namespace

OpenFile::~OpenFile()
{
    if (kind == Kind::File && fd >= 0) {
        // Must come before the close, as the unlock calls go through this descriptor.
        ReleaseLocks(*this);
        // The process's other handles on the file may keep the descriptor
        // for the sharing markers set through it.
        if (!shareClaim.Release(true))
            close(fd);
    }
}

OpenFile *FileOfHandle(uint16_t handle)
{
    Handles &handles = TheHandles();
    return handle < handles.slots.size() ? handles.slots[handle].get() : nullptr;
}

bool HandleAvailable()
{
    for (auto &slot : TheHandles().slots)
        if (!slot)
            return true;
    return false;
}

DosError AddHandle(std::unique_ptr<OpenFile> file, uint16_t &handle)
{
    Handles &handles = TheHandles();
    for (size_t i = 0; i < handles.slots.size(); ++i) {
        if (!handles.slots[i]) {
            // Ownership moves only when a slot is found. On failure the parameter still owns the
            // file and destroys it on return, so the caller must not use it afterwards.
            handles.slots[i] = std::move(file);
            handle = static_cast<uint16_t>(i);
            return kOk;
        }
    }
    return kTooManyOpenFiles;
}

DosError ShareHandle(uint16_t handle, uint16_t &copy)
{
    Handles &handles = TheHandles();
    if (handle >= handles.slots.size() || !handles.slots[handle])
        return kInvalidHandle;
    for (size_t i = 0; i < handles.slots.size(); ++i) {
        if (!handles.slots[i]) {
            DisarmWindow(handle);
            // Set on the shared OpenFile, so it holds for both handles, and closing one of them
            // does not clear it.
            handles.slots[handle]->duplicated = true;
            handles.slots[i] = handles.slots[handle];
            copy = static_cast<uint16_t>(i);
            return kOk;
        }
    }
    return kTooManyOpenFiles;
}

DosError ShareHandleAs(uint16_t handle, uint16_t target)
{
    Handles &handles = TheHandles();
    if (handle >= handles.slots.size() || !handles.slots[handle] || target >= handles.slots.size())
        return kInvalidHandle;
    DisarmWindow(handle);
    DisarmWindow(target);
    handles.slots[handle]->duplicated = true;
    // If the target were still open, this assignment would drop its reference and perhaps close
    // that file.
    handles.slots[target] = handles.slots[handle];
    return kOk;
}

DosError RemoveHandle(uint16_t handle)
{
    Handles &handles = TheHandles();
    if (handle >= handles.slots.size() || !handles.slots[handle])
        return kInvalidHandle;
    DisarmWindow(handle);
    // Drops one reference only: with handles 5 and 6 on one file, removing 5 leaves it open with
    // its locks until 6 goes.
    handles.slots[handle].reset();
    return kOk;
}

DosError RaiseHandleCount(uint16_t count)
{
    Handles &handles = TheHandles();
    // Never shrinks, since cutting the vector would close the handles beyond the new end. Added
    // slots are empty, hence free.
    if (count > handles.slots.size())
        handles.slots.resize(count);
    return kOk;
}

std::vector<OpenFile *> OpensOf(dev_t device, ino_t inode)
{
    std::vector<OpenFile *> opens;
    for (auto &slot : TheHandles().slots)
        if (slot && slot->kind == OpenFile::Kind::File && slot->device == device && slot->inode == inode &&
            std::find(opens.begin(), opens.end(), slot.get()) == opens.end())
            opens.push_back(slot.get());
    return opens;
}

void ResetHandles()
{
    Handles &handles = TheHandles();
    DisarmAllWindows();
    // Destroys the open files and also brings the size back to zero, so a raised handle count
    // returns to 20 when the table is rebuilt.
    handles.slots.clear();
    handles.ready = false;
    TheHandles();
}

} // namespace hosted
} // namespace doskit
