// The hosted DOS's controls of HostDos.h.
#include "platform/hosted/HostDos.h"

#include "platform/hosted/posix/Containment.h"
#include "platform/hosted/services/Faults.h"
#include "platform/hosted/services/HostServices.h"
#include "platform/hosted/state/DriveTable.h"
#include "platform/hosted/state/ErrorState.h"
#include "platform/hosted/state/FileChanges.h"
#include "platform/hosted/state/HandleTable.h"
#include "platform/hosted/state/SearchTable.h"
#include "platform/hosted/state/SharedKeptBits.h"
#include "platform/hosted/view/DosAttributes.h"

#include <new>

namespace doskit {

const char *DriveTableRefusal()
{
    try {
        // Without the hosted:: this would call itself, since both functions have the same name.
        return hosted::DriveTableRefusal().c_str();
    } catch (...) {
        return "";
    }
}

// A search holds its drive: one over a drive that goes away goes with it.
bool SetDrives(const char *table)
{
    try {
        std::string why;
        if (!hosted::ParseDriveTable(table, why))
            return false;
        // Reached only once the new table is taken, so a refused one leaves the running searches
        // alone.
        hosted::ClearSearches();
        return true;
    } catch (...) {
        return false;
    }
}

bool MapDrive(char letter, const char *folder, DriveKind kind, const char *label, bool readOnly)
{
    try {
        int index = hosted::LetterIndex(letter);
        // Fetched before the mapping, because afterwards the index stands for the new drive; null
        // when the letter was free. Searches on the old drive are dropped only once the mapping
        // has succeeded, so a refused call leaves them as they were.
        const hosted::Drive *old = hosted::DriveAt(index);
        if (!hosted::MapOneDrive(index, folder, kind, label, readOnly))
            return false;
        hosted::DropSearchesOn(old);
        return true;
    } catch (...) {
        return false;
    }
}

bool UnmapDrive(char letter)
{
    try {
        int index = hosted::LetterIndex(letter);
        const hosted::Drive *old = hosted::DriveAt(index);
        if (old == nullptr)
            return false;
        // The other way round from MapDrive: past the null check UnmapOneDrive reports no refusal,
        // so the searches can go first, while the drive they hold is still in the table.
        hosted::DropSearchesOn(old);
        hosted::UnmapOneDrive(index);
        return true;
    } catch (...) {
        return false;
    }
}

void ResetHostDos()
{
    try {
        hosted::LoadDefaultDrives();
        hosted::ResetHandles();
        hosted::ForgetStreamFiles();
        // Also forgets the folder listings and points the transfer address back at the default
        // area, which the ClearSearches in SetDrives does not do.
        hosted::ForgetSearches();
        hosted::ClearInjectedFaults();
        hosted::SetExtendedAttributesUsableNow(true);
        hosted::SetOpenat2Usable(true);
        hosted::ResetErrorState();
        hosted::ResetBreakState();
        hosted::ResetDosVersion();
        hosted::SetArgumentsNow(0, nullptr);
    } catch (...) {
    }
}

void SetDosVersion(uint8_t major, uint8_t minor)
{
    hosted::SetDosVersionNow(major, minor);
}

void SetProgramArguments(int argc, const char *const *argv)
{
    try {
        hosted::SetArgumentsNow(argc, argv);
    } catch (...) {
    }
}

void SetExtendedAttributesUsable(bool usable)
{
    // Stays in force until it is set again or ResetHostDos turns it back to true.
    hosted::SetExtendedAttributesUsableNow(usable);
}

void EmptySharedAttributeMemo()
{
    hosted::EmptySharedKeptBits();
}

void SetOpenat2Usable(bool usable)
{
    hosted::SetOpenat2Usable(usable);
}

} // namespace doskit
