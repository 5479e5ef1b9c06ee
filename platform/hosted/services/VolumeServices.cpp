// True names and volume labels on the host. A true name is the DOS form of
// a path, never a host path. The FCB services serve volume labels only (an
// extended FCB with the label attribute), as the drive table's label for
// this process; any other FCB call fails with "invalid function".
#include "platform/hosted/services/HostServices.h"

#include "platform/hosted/services/ServiceResult.h"
#include "platform/hosted/state/DriveTable.h"
#include "platform/hosted/state/ErrorState.h"
#include "platform/hosted/state/Media.h"
#include "platform/hosted/view/DosDevices.h"
#include "platform/hosted/view/DosPaths.h"
#include "platform/hosted/view/NameRules.h"

#include <string.h>

namespace doskit {
namespace hosted {

namespace {

// "*.*" => "????????.???", "A*.C*" => "A???????.C??", as DOS reads a name
// into its 8.3 form.
std::string ExpandStars(const std::string &name)
{
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    auto expand = [](std::string part, size_t width) {
        size_t star = part.find('*');
        if (star != std::string::npos)
            part = part.substr(0, star) + std::string(width - star, '?');
        return part;
    };
    base = expand(base, 8);
    extension = expand(extension, 3);
    return extension.empty() ? base : base + "." + extension;
}

Registers FcbFailure(DosError error)
{
    RecordFailure(error);
    return Success(dos::kFcbFailed);
}

// The drive a label FCB names, ready for a change of its label. => null with
// the error when the FCB is not one or the change is refused.
Drive *LabelDrive(const dos::ExtendedFcb *fcb, bool change, DosError &error)
{
    error = kInvalidFunction;
    if (fcb == nullptr || fcb->flag != dos::kExtendedFcbFlag || (fcb->attribute & kAttrVolumeLabel) == 0)
        return nullptr;
    error = kInvalidDrive;
    Drive *drive = DriveAt(fcb->drive == 0 ? CurrentDrive() : fcb->drive - 1);
    if (drive == nullptr)
        return nullptr;
    error = MediumReady(*drive);
    if (error != kOk) {
        error = CriticalError(error);
        return nullptr;
    }
    if (change && drive->readOnly) {
        error = WriteRefusal(*drive);
        return nullptr;
    }
    return drive;
}

} // namespace

Registers TrueName(const char *path, char *buffer)
{
    if (buffer == nullptr)
        return Failure(kInvalidFunction);
    // An empty path names nothing, not the current directory.
    if (path == nullptr || path[0] == '\0')
        return Failure(kFileNotFound);
    DosPath folded;
    DosError error = FoldDosPath(path, true, folded);
    if (error != kOk)
        return Failure(error);
    std::string full(1, static_cast<char>('A' + folded.drive));
    if (!folded.name.empty() && DeviceOfName(folded.name) != DosDevice::None) {
        // DOS names a device by itself, in no folder.
        full += ":/" + folded.name.substr(0, folded.name.find('.'));
    } else {
        full += ":\\" + JoinDosPath(folded.directories);
        if (!folded.name.empty()) {
            if (!folded.directories.empty())
                full += '\\';
            full += ExpandStars(folded.name);
        }
    }
    if (full.size() >= dos::kTrueNameRoom)
        return Failure(kPathNotFound);
    memcpy(buffer, full.c_str(), full.size() + 1);
    return Success();
}

Registers FcbClose(dos::ExtendedFcb *fcb)
{
    DosError error;
    if (LabelDrive(fcb, false, error) == nullptr)
        return FcbFailure(error);
    return Success(dos::kFcbDone);
}

Registers FcbDelete(dos::ExtendedFcb *fcb)
{
    DosError error;
    Drive *drive = LabelDrive(fcb, true, error);
    if (drive == nullptr)
        return FcbFailure(error);
    char label[kFcbNameSize];
    memset(label, ' ', sizeof label);
    memcpy(label, drive->label.data(), drive->label.size());
    if (drive->label.empty() || !FcbMatches(fcb->name, label))
        return FcbFailure(kFileNotFound);
    drive->label.clear();
    return Success(dos::kFcbDone);
}

Registers FcbCreate(dos::ExtendedFcb *fcb)
{
    DosError error;
    Drive *drive = LabelDrive(fcb, true, error);
    if (drive == nullptr)
        return FcbFailure(error);
    // The name is DOS bytes: what a label may hold, upper-cased through the
    // drive's case map, the blanks after it padding.
    std::string label(fcb->name, kFcbNameSize);
    label.erase(label.find_last_not_of(' ') + 1);
    for (char &c : label) {
        if (c != ' ' && !IsNameByte(c))
            return FcbFailure(kAccessDenied);
        c = drive->codePage->Upper(c);
    }
    if (label.empty())
        return FcbFailure(kAccessDenied);
    // A disk holds one label: the old one must be deleted first.
    if (!drive->label.empty())
        return FcbFailure(kAccessDenied);
    drive->label = label;
    return Success(dos::kFcbDone);
}

} // namespace hosted
} // namespace doskit
