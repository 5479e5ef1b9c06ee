// PathName's drive operations: the drive map, the current drive, volume
// labels and the drive-kind tests.
#include "kernel/DosCalls.h"
#include "paths/DriveOfPath.h"
#include "paths/PathName.h"
#include "platform/crt.h"

#include <stddef.h>

namespace {

const uint16_t kLabelLevel = 2;
const uint16_t kLabelRecordSize = sizeof(FSINFO);
const INTEGER kLabelCharacters = 11;

} // namespace

uint32_t PathName::DriveMap()
{
    uint16_t current = 0;
    uint32_t map = 0;
    DosQCurDisk(&current, &map);
    return map;
}

bool PathName::CurrentDrive()
{
    Clear();
    uint16_t current = 0;
    uint32_t map = 0;
    if (DosQCurDisk(&current, &map) != 0)
        return false;
    *this += DriveLetter(static_cast<INTEGER>(current));
    *this += ':';
    return true;
}

bool PathName::SelectDrive() const
{
    INTEGER drive = doskit::DriveOfPath(*this);
    if (drive == 0)
        return false;
    return DosSelectDisk(static_cast<uint16_t>(drive)) == 0;
}

bool PathName::VolumeLabel(STRING &label) const
{
    label.Clear();
    INTEGER drive = doskit::DriveOfPath(*this);
    if (drive == 0)
        return false;
    // A 12-character label and its terminator from offset 5 end one byte
    // past the record.
    char buffer[doskit::kFsInfoBufferSize] = {};
    if (DosQFSInfo(static_cast<uint16_t>(drive), kLabelLevel, buffer, sizeof buffer) != 0)
        return false;
    buffer[sizeof buffer - 1] = '\0';
    for (const char *c = buffer + offsetof(FSINFO, szVolLabel); *c != '\0'; ++c)
        label += *c;
    return true;
}

bool PathName::SetVolumeLabel(const STRING &label) const
{
    INTEGER drive = doskit::DriveOfPath(*this);
    if (drive == 0)
        return false;
    // A label has at most 11 characters; a longer one is cut so that the
    // text and its terminator stay inside the record.
    FSINFO record{};
    INTEGER count = label.Length() < kLabelCharacters ? label.Length() : kLabelCharacters;
    memcpy(record.szVolLabel, doskit::KernelText(label), static_cast<size_t>(count));
    record.cchVolLabel = static_cast<uint8_t>(count);
    return DosSetFSInfo(static_cast<uint16_t>(drive), kLabelLevel, &record, kLabelRecordSize) == 0;
}

bool PathName::IsRemovable() const
{
    INTEGER drive = doskit::DriveOfPath(*this);
    bool removable = false;
    return drive != 0 && doskit::DosQDriveRemovable(static_cast<uint16_t>(drive), &removable) == 0 && removable;
}

bool PathName::IsRemote() const
{
    INTEGER drive = doskit::DriveOfPath(*this);
    bool remote = false;
    return drive != 0 && doskit::DosQDriveRemote(static_cast<uint16_t>(drive), &remote) == 0 && remote;
}
