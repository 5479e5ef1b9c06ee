// Free space on the host: the file system of the drive's folder, shown with
// DOS's 512-byte sectors. 36h has 16-bit cluster counts, so a large disk
// shows as DOS shows it there: clusters of up to 64 sectors (32 KB), at most
// 65535 of them, just under 2 GB. 7303h gives 32-bit counts, enough for the
// whole disk. A CD-ROM or read-only drive has no free space.
#include "platform/hosted/services/HostServices.h"

#include "platform/hosted/services/ServiceResult.h"
#include "platform/hosted/state/DriveTable.h"
#include "platform/hosted/state/ErrorState.h"
#include "platform/hosted/state/Media.h"

#include <sys/statvfs.h>

namespace doskit {
namespace hosted {

namespace {

const uint64_t kSector = 512;
const uint64_t kMostClusters = 0xFFFF;
const uint64_t kMostSectorsPerCluster = 64;

struct Space {
    uint64_t total;  // bytes
    uint64_t free;
};

// Drive 0 = A. => kInvalidDrive, kNotReady for a removable drive without
// its disk, or the host's error.
DosError SpaceOf(int index, Space &space)
{
    Drive *drive = DriveAt(index);
    if (drive == nullptr)
        return kInvalidDrive;
    DosError error = MediumReady(*drive);
    if (error != kOk)
        return error;
    struct statvfs status;
    if (fstatvfs(drive->rootFd, &status) != 0 && statvfs(drive->folder.c_str(), &status) != 0)
        return ErrorFromErrno(errno);
    space.total = static_cast<uint64_t>(status.f_blocks) * status.f_frsize;
    space.free = drive->readOnly ? 0 : static_cast<uint64_t>(status.f_bavail) * status.f_frsize;
    return kOk;
}

uint32_t Clamped(uint64_t count)
{
    return count > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(count);
}

int DriveIndex(uint8_t drive)
{
    return drive == 0 ? CurrentDrive() : drive - 1;
}

} // namespace

Registers GetFreeSpace(uint8_t drive)
{
    Space space;
    DosError error = SpaceOf(DriveIndex(drive), space);
    if (error != kOk) {
        RecordFailure(error == kNotReady ? CriticalError(error) : error);
        return Success(dos::kNoSuchDrive);
    }
    uint64_t perCluster = 1;
    while (perCluster < kMostSectorsPerCluster && space.total / (perCluster * kSector) > kMostClusters)
        perCluster *= 2;
    uint64_t cluster = perCluster * kSector;
    uint64_t total = space.total / cluster;
    uint64_t free = space.free / cluster;
    if (total > kMostClusters)
        total = kMostClusters;
    if (free > total)
        free = total;
    return Success(static_cast<uint16_t>(perCluster), static_cast<uint16_t>(free), static_cast<uint16_t>(kSector),
                   static_cast<uint16_t>(total));
}

Registers GetExtendedFreeSpace(const char *root, dos::ExtendedFreeSpace *record)
{
    if (root == nullptr || record == nullptr)
        return Failure(kInvalidFunction);
    int index = LetterIndex(root[0]);
    if (index < 0 || root[1] != ':')
        return Failure(kInvalidDrive);
    Space space;
    DosError error = SpaceOf(index, space);
    if (error == kNotReady)
        return Failure(CriticalError(error));
    if (error != kOk)
        return Failure(error);
    uint64_t perCluster = 8;
    while (space.total / (perCluster * kSector) > 0xFFFFFFFFu)
        perCluster *= 2;
    uint64_t cluster = perCluster * kSector;
    dos::ExtendedFreeSpace filled = {};
    filled.size = sizeof filled;
    filled.sectorsPerCluster = static_cast<uint32_t>(perCluster);
    filled.bytesPerSector = kSector;
    filled.freeClusters = Clamped(space.free / cluster);
    filled.totalClusters = Clamped(space.total / cluster);
    filled.freeSectors = Clamped(space.free / kSector);
    filled.totalSectors = Clamped(space.total / kSector);
    filled.freeUnits = filled.freeClusters;
    filled.totalUnits = filled.totalClusters;
    *record = filled;
    return Success();
}

} // namespace hosted
} // namespace doskit
