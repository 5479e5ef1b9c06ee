// The seam on the host: each DOS service carried out by the hosted DOS.
#include "platform/platform.h"

namespace doskit {
namespace dos {

namespace {
Registers NotDoneYet()
{
    Registers r = {};
    r.carry = true;
    r.ax = 1;
    return r;
}
} // namespace

Registers SelectDisk(uint8_t) { return NotDoneYet(); }
Registers CurrentDisk() { return NotDoneYet(); }
Registers SetTransferAddress(void *) { return NotDoneYet(); }
Registers MakeDirectory(const char *) { return NotDoneYet(); }
Registers RemoveDirectory(const char *) { return NotDoneYet(); }
Registers ChangeDirectory(const char *) { return NotDoneYet(); }
Registers CloseHandle(uint16_t) { return NotDoneYet(); }
Registers ReadHandle(uint16_t, void *, uint16_t) { return NotDoneYet(); }
Registers WriteHandle(uint16_t, const void *, uint16_t) { return NotDoneYet(); }
Registers DeleteFile(const char *) { return NotDoneYet(); }
Registers MoveFilePointer(uint16_t, uint8_t, int32_t) { return NotDoneYet(); }
Registers SetAttributes(const char *, uint16_t) { return NotDoneYet(); }
Registers IoctlIsRemovable(uint8_t) { return NotDoneYet(); }
Registers IoctlIsRemote(uint8_t) { return NotDoneYet(); }
Registers GetCurrentDirectory(uint8_t, char *) { return NotDoneYet(); }
Registers FindFirst(const char *, uint16_t) { return NotDoneYet(); }
Registers FindNext() { return NotDoneYet(); }
Registers Rename(const char *, const char *) { return NotDoneYet(); }
Registers GetFileDateTime(uint16_t) { return NotDoneYet(); }
Registers LockRange(uint16_t, bool, uint32_t, uint32_t) { return NotDoneYet(); }
Registers SetHandleCount(uint16_t) { return NotDoneYet(); }
Registers CommitFile(uint16_t) { return NotDoneYet(); }
Registers ExtendedOpen(const char *, uint16_t, uint16_t, uint16_t) { return NotDoneYet(); }
Registers CdromInstalled() { return NotDoneYet(); }
Registers CdromDriveCheck(uint16_t) { return NotDoneYet(); }

} // namespace dos
} // namespace doskit
