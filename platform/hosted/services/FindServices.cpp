// Find first and find next over the DOS view of host folders. A search's
// state lives in the 21 reserved bytes of the 43-byte record at the transfer
// address: a mark, the search's slot and generation, the position of the next
// entry, the search attribute. No host pointer is ever kept there.
#include "platform/hosted/services/HostServices.h"

#include "platform/hosted/services/ServiceResult.h"
#include "platform/hosted/state/SearchTable.h"
#include "platform/hosted/view/DosAttributes.h"
#include "platform/hosted/view/DosDates.h"
#include "platform/hosted/view/DosDevices.h"
#include "platform/hosted/view/NameRules.h"

#include <dirent.h>
#include <string.h>

namespace doskit {
namespace hosted {

namespace {

using dos::FindRecord;

// The hosted DOS's state of a search, in the record's reserved bytes.
#pragma pack(push, 1)
struct SearchState {
    char mark[2];         // "dk"
    uint16_t slot;
    uint32_t generation;
    uint32_t position;    // the ordinal of the next entry
    uint8_t attributes;   // the search attribute
};
#pragma pack(pop)
static_assert(sizeof(SearchState) <= sizeof(FindRecord::reserved), "search state fits the reserved bytes");

const uint8_t kAlwaysShown = kAttrReadOnly | kAttrArchive;

// DOS's own transfer area at start-up is in the program segment prefix.
FindRecord defaultTransferArea;
FindRecord *transferAddress = &defaultTransferArea;

// The state of a search that has nothing more to give: slot and generation 0.
void WriteState(FindRecord *record, uint16_t slot, uint32_t generation, uint32_t position, uint8_t attributes)
{
    SearchState state = {{'d', 'k'}, slot, generation, position, attributes};
    memset(record->reserved, 0, sizeof record->reserved);
    memcpy(record->reserved, &state, sizeof state);
}

// => whether the record holds a search state, and that state.
bool ReadState(const FindRecord *record, SearchState &state)
{
    memcpy(&state, record->reserved, sizeof state);
    return state.mark[0] == 'd' && state.mark[1] == 'k';
}

void WriteEntry(FindRecord *record, uint8_t attributes, PackedDateTime when, uint32_t size, const char *name,
                size_t length)
{
    record->attribute = attributes;
    record->time = when.time;
    record->date = when.date;
    record->size = size;
    memset(record->name, 0, sizeof record->name);
    memcpy(record->name, name, length < dos::kFindNameRoom - 1 ? length : dos::kFindNameRoom - 1);
}

void WriteEntry(FindRecord *record, uint8_t attributes, PackedDateTime when, uint32_t size, const std::string &name)
{
    WriteEntry(record, attributes, when, size, name.data(), name.size());
}

// Hidden, system and directory entries only when the search asks for them.
bool Wanted(uint8_t entry, uint8_t search)
{
    return (entry & ~(search | kAlwaysShown | kAttrVolumeLabel)) == 0;
}

const uint32_t kExhausted = 0xFFFFFFFF;

// Writes the entry into the record if the search wants it. A folder's kept
// bits are remembered once for all the listings that show it.
// `taken`, when given, is the entry's status as this call already took it.
bool Offer(const Search &search, const HostFolder &view, const std::string &hostName, const char *dosName,
           size_t dosLength, KeptBitsMemo *kept, FindRecord *record, const EntryStatus *taken = nullptr)
{
    EntryStatus stated;
    if (taken == nullptr && !StatEntry(view, hostName, stated))
        return false; // gone since the listing was read
    const EntryStatus &entry = taken != nullptr ? *taken : stated;
    KeptBitsMemo *memo = kept;
    if (S_ISDIR(entry.status.st_mode) && !entry.isLink)
        memo = &FolderKeptBits(entry.status.st_dev, entry.status.st_ino);
    uint8_t attributes = AttributesOfEntry(*search.folder.drive, view, hostName, entry, memo);
    if (!Wanted(attributes, search.attributes))
        return false;
    WriteEntry(record, attributes, PackLocalTime(entry.status.st_mtime), DosSizeOf(entry.status), dosName, dosLength);
    return true;
}

// Delivers the first wanted entry whose ordinal is at least `position` into
// the record. The listing is the one find first checked (or a later check of
// the folder in this process has brought up to date): a find next does not
// read the folder again, and each entry is stat'ed as it is given, so one
// removed since is skipped. Find first gives "." the status its check of the
// folder took, when it took one. => the ordinal to go on from, or kExhausted.
uint32_t Deliver(Search &search, uint32_t position, FindRecord *record, const DotStatus *dot = nullptr)
{
    HostFolder view = search.folder.View();
    if (search.dots) {
        static const char *const kDots[] = {".", ".."};
        for (; position < kFirstOrdinal; ++position) {
            char name[kFcbNameSize];
            ToFcbForm(kDots[position], name);
            const EntryStatus *taken = position == 0 && dot != nullptr && dot->taken ? &dot->entry : nullptr;
            if ((search.anyName || FcbMatches(search.pattern, name)) &&
                Offer(search, view, kDots[position], kDots[position], position + 1, nullptr, record, taken))
                return position + 1;
        }
    }
    // What the folder's read says an entry is spares the stat of one the
    // search could never give: a folder when the search does not ask for
    // folders, a file when the caller keeps only folders. A symlink, or an
    // entry of a file system that gives no types, is stat'ed.
    const unsigned char skipped = (search.attributes & kAttrDirectory) == 0 ? DT_DIR
                                  : search.foldersOnly                    ? DT_REG
                                                                          : DT_UNKNOWN;
    std::vector<FolderEntry> &entries = search.listing->entries;
    // Where the last entry given was followed, unless a check of the folder
    // has read the listing again since.
    size_t i = search.resume;
    if (i > entries.size() || (i < entries.size() && entries[i].ordinal < position) ||
        (i > 0 && entries[i - 1].ordinal >= position))
        i = search.listing->IndexFrom(position);
    for (; i < entries.size(); ++i) {
        FolderEntry &entry = entries[i];
        char dosName[kDosNameRoom];
        if (entry.type != skipped && (search.anyName || FcbMatches(search.pattern, entry.fcb)) &&
            Offer(search, view, entry.hostName, dosName, entry.DosName(dosName), &entry.kept, record)) {
            search.resume = i + 1;
            return entry.ordinal + 1;
        }
    }
    return kExhausted;
}

// "DOSKITLABEL" => "DOSKITLA.BEL", as DOS shows a label in a find record.
std::string LabelAsName(const std::string &label)
{
    return label.size() <= 8 ? label : label.substr(0, 8) + "." + label.substr(8);
}

Registers FindLabel(const DosPath &path, const OpenFolder &folder, FindRecord *record)
{
    const Drive &drive = *folder.drive;
    WriteState(record, 0, 0, 0, kAttrVolumeLabel);
    if (!path.directories.empty() || drive.label.empty() || path.name.empty())
        return Failure(kNoMoreFiles);
    char pattern[kFcbNameSize], name[kFcbNameSize];
    PatternToFcbForm(path.name, pattern);
    std::string shown = LabelAsName(drive.label);
    // A label may hold blanks, which the 11-character form keeps as they are.
    ToFcbForm(shown, name);
    if (!FcbMatches(pattern, name))
        return Failure(kNoMoreFiles);
    struct stat status;
    time_t when = fstat(folder.fd.Get(), &status) == 0 ? status.st_mtime : 0;
    WriteEntry(record, kAttrVolumeLabel, PackLocalTime(when), 0, shown);
    return Success();
}

// A device found by its name: DOS gives the device's own name, without the
// extension the pattern had, with the time of the search; a find next after
// it has nothing more.
Registers FindDevice(const DosPath &path, FindRecord *record)
{
    WriteEntry(record, kAttrDevice, PackLocalTime(time(nullptr)), 0, path.name.substr(0, path.name.find('.')));
    return Success();
}

} // namespace

Registers SetTransferAddress(void *address)
{
    transferAddress = address == nullptr ? &defaultTransferArea : static_cast<FindRecord *>(address);
    return Success();
}

Registers FindFirst(const char *patternText, uint16_t attributes)
{
    FindRecord *record = transferAddress;
    uint8_t searchAttributes = static_cast<uint8_t>(attributes);
    // Whatever happens below, the record holds no usable state unless it succeeds.
    WriteState(record, 0, 0, 0, searchAttributes);
    // Folded anew by every call; kept so that its room serves the next.
    static DosPath path;
    DosError error = FoldDosPath(patternText, true, path);
    if (error != kOk)
        return Failure(error);
    // The folders on the way and the one searched are checked as of one
    // read of the host's notices.
    WatchRead notices;
    Search search;
    error = OpenDosFolder(path.drive, path.directories, search.folder);
    if (error != kOk)
        return Failure(error);
    // DOS takes a device name in any folder that exists, before it looks at
    // the folder or the search attribute: "IF EXIST DIR\NUL" tells a folder
    // from none by it.
    if (!path.hasWildcards && DeviceOfName(path.name) != DosDevice::None)
        return FindDevice(path, record);
    if ((searchAttributes & kAttrVolumeLabel) != 0)
        return FindLabel(path, search.folder, record);
    if (path.name.empty())
        return Failure(kNoMoreFiles);
    search.attributes = searchAttributes;
    search.foldersOnly = (attributes & dos::kFindFoldersOnly) != 0;
    // A real DOS root has no "." and ".." entries; its subfolders do, and
    // as folders they are met only by a search for folders.
    search.dots = path.hasWildcards && !path.directories.empty() && (searchAttributes & kAttrDirectory) != 0;
    DotStatus dot;
    search.listing = ListingOf(search.folder.View(), search.dots ? &dot : nullptr);
    if (!search.listing)
        return Failure(kPathNotFound);
    if (!path.hasWildcards) {
        FolderEntry *entry = search.listing->Find(path.name);
        if (entry == nullptr ||
            !Offer(search, search.folder.View(), entry->hostName, path.name.data(), path.name.size(), &entry->kept,
                   record))
            return Failure(kNoMoreFiles);
        return Success();
    }
    char pattern[kFcbNameSize];
    PatternToFcbForm(path.name, pattern);
    search.anyName = memcmp(pattern, "???????????", kFcbNameSize) == 0;
    if (!search.anyName)
        search.pattern = CompileFcbPattern(pattern);
    uint32_t next = Deliver(search, 0, record, &dot);
    if (next == kExhausted)
        return Failure(kNoMoreFiles);
    uint16_t slot;
    uint32_t generation;
    AddSearch(std::move(search), slot, generation);
    WriteState(record, slot, generation, next, searchAttributes);
    return Success();
}

Registers FindNext()
{
    FindRecord *record = transferAddress;
    SearchState state;
    if (!ReadState(record, state))
        return Failure(kNoMoreFiles);
    uint16_t slot = state.slot;
    uint32_t generation = state.generation;
    uint32_t position = state.position;
    uint8_t attributes = state.attributes;
    Search *search = generation == 0 ? nullptr : FindSearch(slot, generation);
    // A caller that keeps only subfolders skips "." and "..": after the
    // first entry they are left out.
    if (search != nullptr && search->foldersOnly && position < kFirstOrdinal)
        position = kFirstOrdinal;
    uint32_t next =
        search == nullptr || position == kExhausted ? kExhausted : Deliver(*search, position, record);
    if (search != nullptr)
        search->ended = next == kExhausted;
    if (next == kExhausted) {
        // The search stays where it was: should a later check of the folder
        // in this process list a file made since, it is still found.
        if (search == nullptr)
            WriteState(record, 0, 0, 0, attributes);
        return Failure(kNoMoreFiles);
    }
    WriteState(record, slot, generation, next, attributes);
    return Success();
}

void ForgetSearches()
{
    ClearSearches();
    ForgetListings();
    ForgetOpenFolders();
    transferAddress = &defaultTransferArea;
}

} // namespace hosted
} // namespace doskit
