// The drive table: letters mapped to host folders, each with a kind, a label,
// a read-only flag and its own current directory; and the current drive.
#ifndef DOSKIT_PLATFORM_HOSTED_STATE_DRIVETABLE_H
#define DOSKIT_PLATFORM_HOSTED_STATE_DRIVETABLE_H

#include "platform/hosted/HostDos.h"
#include "platform/hosted/posix/HostErrors.h"
#include "platform/hosted/view/CodePage.h"
#include "platform/hosted/view/FolderWatch.h"

#include <string>
#include <vector>

namespace doskit {
namespace hosted {

const int kDriveCount = 26;

struct Drive {
    std::string folder;                 // the host folder, absolute
    int rootFd = -1;                    // the folder, opened once (O_PATH)
    FolderIdentity rootIdentity;        // its device and inode, once its listing is checked
    DriveKind kind = DriveKind::Fixed;
    std::string label;                  // upper case, at most 11 characters, may be empty
    bool readOnly = false;              // set for CD-ROM drives and "readonly"
    const CodePage *codePage = &CodePage::Default(); // of its names
    std::vector<std::string> current;   // current directory, DOS names from the root

    Drive() = default;
    Drive(const Drive &) = delete;
    Drive &operator=(const Drive &) = delete;
    ~Drive();
};

// The error a change on a read-only drive gets: 5 on a CD-ROM, as DOS's CD-ROM
// extensions give it, 19 (write-protected) on any other.
DosError WriteRefusal(const Drive &drive);

// Drive 0 = A. => null when the letter is not mapped.
Drive *DriveAt(int index);
// The current drive (0 = A); it may be unmapped when the table is empty.
int CurrentDrive();
void SetCurrentDrive(int index);
// The highest mapped drive + 1, at least 5 (DOS's LASTDRIVE default of E:).
int LastDrive();

// Parses the DOSKIT_DRIVES grammar into the live table; false leaves it
// unchanged, with why telling which entry was refused and why.
bool ParseDriveTable(const char *text, std::string &why);
// Why the DOSKIT_DRIVES last loaded was refused; empty when it was taken or unset.
const std::string &DriveTableRefusal();
// Maps, as doskit::MapDrive.
// The table index of a drive letter of either case: 'c' => 2; -1 for any other character.
int LetterIndex(char letter);

bool MapOneDrive(int index, const char *folder, DriveKind kind, const char *label, bool readOnly);
void UnmapOneDrive(int index);
// The start-up table: DOSKIT_DRIVES, or C: = the process's current directory.
void LoadDefaultDrives();
// A count of the changes of the table (a drive mapped, unmapped or replaced,
// the whole table set): what was found through the drives before a change
// is known stale by it.
uint32_t DriveTableChanges();

} // namespace hosted
} // namespace doskit

#endif
