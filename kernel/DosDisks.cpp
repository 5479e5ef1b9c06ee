// The kernel calls on disks: free space, true names and volume labels.
#include "kernel/DosExtras.h"

#include "kernel/Result.h"
#include "platform/Ascii.h"
#include "platform/platform.h"
#include "platform/crt.h"

namespace doskit {

namespace {

const uint16_t kLastDrive = 26;
const uint16_t kLabelLength = 11;

// The drive's letter: usDrive 1 = A, 0 the current drive.
char DriveLetter(uint16_t usDrive)
{
    uint16_t index = usDrive == 0 ? static_cast<uint16_t>(dos::CurrentDisk().ax & 0xFF) : usDrive - 1;
    return static_cast<char>('A' + index);
}

// A label keeps the code page's characters (80h-FFh) and printable ASCII
// but the characters DOS refuses in names; blanks are allowed.
bool LabelCharacter(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x80 || (u >= 0x20 && u < 0x7F && strchr("\"*+,./:;<=>?[\\]|", c) == nullptr);
}

// An extended FCB for the volume label of drive usDrive with the 11-character name.
void LabelFcb(dos::ExtendedFcb &fcb, uint16_t usDrive, const char *name)
{
    memset(&fcb, 0, sizeof fcb);
    fcb.flag = dos::kExtendedFcbFlag;
    fcb.attribute = kAttrVolumeLabel;
    fcb.drive = static_cast<uint8_t>(usDrive);
    memcpy(fcb.name, name, sizeof fcb.name);
}

// An FCB service reports failure in AL alone; the reason is the extended error.
uint16_t FcbResult(dos::Registers r)
{
    if (r.carry)
        return r.ax;
    if ((r.ax & 0xFF) == dos::kFcbDone)
        return 0;
    uint16_t error = dos::GetExtendedError().ax;
    return error != 0 ? error : kAccessDenied;
}

} // namespace

uint16_t DosQFreeSpace(uint16_t usDrive, uint32_t *pulFree, uint32_t *pulTotal)
{
    if (usDrive > kLastDrive)
        return kInvalidDrive;
    dos::Registers r = dos::GetFreeSpace(static_cast<uint8_t>(usDrive));
    if (r.carry)
        return r.ax;
    if (r.ax == dos::kNoSuchDrive)
        return kInvalidDrive;
    uint32_t cluster = static_cast<uint32_t>(r.ax) * r.cx;
    if (pulFree)
        *pulFree = cluster * r.bx;
    if (pulTotal)
        *pulTotal = cluster * r.dx;
    return 0;
}

uint16_t DosQFreeSpace64(uint16_t usDrive, uint64_t *pullFree, uint64_t *pullTotal)
{
    if (usDrive > kLastDrive)
        return kInvalidDrive;
    char root[] = "?:\\";
    root[0] = DriveLetter(usDrive);
    dos::ExtendedFreeSpace space;
    memset(&space, 0, sizeof space);
    space.size = sizeof space;
    if (!dos::GetExtendedFreeSpace(root, &space).carry) {
        uint64_t cluster = static_cast<uint64_t>(space.sectorsPerCluster) * space.bytesPerSector;
        if (pullFree)
            *pullFree = cluster * space.freeClusters;
        if (pullTotal)
            *pullTotal = cluster * space.totalClusters;
        return 0;
    }
    uint32_t free = 0, total = 0;
    uint16_t error = DosQFreeSpace(usDrive, &free, &total);
    if (error != 0)
        return error;
    if (pullFree)
        *pullFree = free;
    if (pullTotal)
        *pullTotal = total;
    return 0;
}

uint16_t DosQTrueName(const char *pszPath, char *pszBuffer)
{
    char name[kTrueNameSize];
    memset(name, 0, sizeof name);
    dos::Registers r = dos::TrueName(pszPath, name);
    if (r.carry)
        return r.ax;
    name[kTrueNameSize - 1] = 0;
    if (pszBuffer)
        strcpy(pszBuffer, name);
    return 0;
}

uint16_t DosSetVolumeLabel(uint16_t usDrive, const char *pszLabel)
{
    if (usDrive > kLastDrive)
        return kInvalidDrive;
    char name[kLabelLength + 1];
    memset(name, ' ', kLabelLength);
    name[kLabelLength] = 0;
    size_t length = pszLabel ? strlen(pszLabel) : 0;
    if (length > kLabelLength)
        return kInvalidParameter;
    for (size_t i = 0; i < length; ++i) {
        if (!LabelCharacter(pszLabel[i]))
            return kInvalidParameter;
        name[i] = ascii::ToUpper(pszLabel[i]);
    }
    // A disk holds one label: the old one goes first, if there is one.
    dos::ExtendedFcb fcb;
    LabelFcb(fcb, usDrive, "???????????");
    uint16_t error = FcbResult(dos::FcbDelete(&fcb));
    if (error != 0 && error != kFileNotFound && error != kNoMoreFiles)
        return error;
    if (length == 0)
        return 0;
    LabelFcb(fcb, usDrive, name);
    error = FcbResult(dos::FcbCreate(&fcb));
    if (error != 0)
        return error;
    return FcbResult(dos::FcbClose(&fcb));
}

} // namespace doskit
