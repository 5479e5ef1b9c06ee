// The kernel calls on drives, directories and volume labels.
#include "kernel/DosCalls.h"

#include "kernel/Result.h"
#include "platform/Ascii.h"
#include "platform/platform.h"
#include "platform/crt.h"

using doskit::kernel::ResultOf;
namespace dos = doskit::dos;
namespace kernel = doskit::kernel;

namespace {

// DOS names drives A to Z; a wider number must not wrap round to one of them
// when it is cut to a register byte.
const uint16_t kLastDrive = 26;
const uint16_t kLabelOffset = 5;

} // namespace

uint16_t DosQCurDir(uint16_t usDrive, char *pszPathBuf, uint16_t *)
{
    if (usDrive > kLastDrive)
        return doskit::kInvalidDrive;
    char directory[dos::kCurrentDirectoryRoom];
    memset(directory, 0, sizeof directory);
    dos::Registers r = dos::GetCurrentDirectory(static_cast<uint8_t>(usDrive), directory);
    if (r.carry)
        return r.ax;
    directory[dos::kCurrentDirectoryRoom - 1] = 0;
    if (pszPathBuf)
        strcpy(pszPathBuf, directory);
    return 0;
}

uint16_t DosChDir(const char *pszDirPath, uint32_t)
{
    return ResultOf(dos::ChangeDirectory(pszDirPath));
}

uint16_t DosSelectDisk(uint16_t usDrive)
{
    if (usDrive >= 1 && usDrive <= kLastDrive)
        dos::SelectDisk(static_cast<uint8_t>(usDrive - 1));
    return 0;
}

uint16_t DosQCurDisk(uint16_t *pusDrive, uint32_t *pulLogical)
{
    dos::Registers current = dos::CurrentDisk();
    if (pusDrive)
        *pusDrive = static_cast<uint16_t>((current.ax & 0xFF) + 1);
    // The remote-drive test serves only to ask whether the drive exists.
    uint32_t map = 0;
    for (uint16_t n = 0; n < kLastDrive; ++n) {
        if (!dos::IoctlIsRemote(static_cast<uint8_t>(n + 1)).carry)
            map |= static_cast<uint32_t>(1) << n;
    }
    if (pulLogical)
        *pulLogical = map;
    return 0;
}

uint16_t DosQFSInfo(uint16_t usDrive, uint16_t, void *pbInfo, uint16_t cbInfo)
{
    if (usDrive < 1 || usDrive > kLastDrive || !pbInfo)
        return doskit::kInvalidFunction;
    char pattern[] = "?:\\*.*";
    pattern[0] = static_cast<char>('A' + usDrive - 1);
    dos::FindRecord &record = kernel::OwnSearchRecord();
    record = {};
    // Some DOSes hand out ordinary entries too when there is no label.
    if (kernel::SearchAt(record, [&] { return dos::FindFirst(pattern, doskit::kAttrVolumeLabel); }) != 0 ||
        !(record.attribute & doskit::kAttrVolumeLabel))
        return doskit::kInvalidFunction;
    // At most 12 characters and the terminator, and never past the record
    // size given: a label that does not fit is not written at all.
    uint16_t length = dos::FindNameLength(record);
    if (cbInfo < kLabelOffset + length + 1)
        return doskit::kBufferOverflow;
    char *label = static_cast<char *>(pbInfo) + kLabelOffset;
    for (uint16_t i = 0; i < length; ++i) {
        label[i] = doskit::ascii::ToUpper(record.name[i]);
    }
    label[length] = 0;
    return 0;
}

uint16_t DosSetFSInfo(uint16_t, uint16_t, const void *, uint16_t)
{
    return doskit::kInvalidFunction;
}

namespace doskit {

uint16_t DosQDriveRemovable(uint16_t usDrive, bool *pfRemovable)
{
    if (usDrive < 1 || usDrive > kLastDrive)
        return kInvalidDrive;
    dos::Registers ioctl = dos::IoctlIsRemovable(static_cast<uint8_t>(usDrive));
    bool removable = !ioctl.carry && ioctl.ax != 1;
    // DOS refuses the question for drives it does not run itself; the CD-ROM
    // extensions answer for theirs.
    if (ioctl.carry) {
        if (dos::CdromInstalled().bx == 0 || dos::CdromDriveCheck(static_cast<uint16_t>(usDrive - 1)).ax == 0)
            return ioctl.ax;
        removable = true;
    }
    if (pfRemovable)
        *pfRemovable = removable;
    return 0;
}

uint16_t DosQDriveRemote(uint16_t usDrive, bool *pfRemote)
{
    if (usDrive < 1 || usDrive > kLastDrive)
        return kInvalidDrive;
    dos::Registers ioctl = dos::IoctlIsRemote(static_cast<uint8_t>(usDrive));
    if (ioctl.carry)
        return ioctl.ax;
    if (pfRemote)
        *pfRemote = (ioctl.dx & dos::kRemoteDriveBit) != 0;
    return 0;
}

uint16_t DosQDriveCdrom(uint16_t usDrive, bool *pfCdrom)
{
    if (usDrive < 1 || usDrive > kLastDrive)
        return kInvalidDrive;
    bool cdrom = dos::CdromInstalled().bx != 0 &&
                 dos::CdromDriveCheck(static_cast<uint16_t>(usDrive - 1)).ax != 0;
    if (pfCdrom)
        *pfCdrom = cdrom;
    return 0;
}

} // namespace doskit
