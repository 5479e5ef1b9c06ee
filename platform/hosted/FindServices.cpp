// Find first and find next over the DOS view of host folders. A search's
// state lives in the 21 reserved bytes of the 43-byte record at the transfer
// address: a mark, the search's slot and generation, the position of the next
// entry, the search attribute. No host pointer is ever kept there.
#include "platform/hosted/HostServices.h"

#include "platform/hosted/DosAttributes.h"
#include "platform/hosted/DosDates.h"
#include "platform/hosted/DosNames.h"
#include "platform/hosted/SearchTable.h"
#include "platform/hosted/ServiceResult.h"

#include <string.h>

namespace doskit {
namespace hosted {

namespace {

// The record's layout.
const size_t kStateMark = 0;         // 2 bytes "dk"
const size_t kStateSlot = 2;         // 2 bytes
const size_t kStateGeneration = 4;   // 4 bytes
const size_t kStatePosition = 8;     // 4 bytes
const size_t kStateAttributes = 12;  // 1 byte
const size_t kAttributeOffset = 21;
const size_t kTimeOffset = 22;
const size_t kDateOffset = 24;
const size_t kSizeOffset = 26;
const size_t kNameOffset = 30;
const size_t kNameField = 13;
static_assert(kNameOffset + kNameField == dos::kFindRecordSize, "find record layout");

const uint8_t kAlwaysShown = kAttrReadOnly | kAttrArchive;

// DOS's own transfer area at start-up is in the program segment prefix.
uint8_t defaultTransferArea[128];
uint8_t *transferAddress = defaultTransferArea;

void PutWord(uint8_t *at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void PutLong(uint8_t *at, uint32_t value)
{
    PutWord(at, static_cast<uint16_t>(value));
    PutWord(at + 2, static_cast<uint16_t>(value >> 16));
}

uint16_t GetWord(const uint8_t *at)
{
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

uint32_t GetLong(const uint8_t *at)
{
    return GetWord(at) | (static_cast<uint32_t>(GetWord(at + 2)) << 16);
}

// The state of a search that has nothing more to give: slot and generation 0.
void WriteState(uint8_t *record, uint16_t slot, uint32_t generation, uint32_t position, uint8_t attributes)
{
    memset(record, 0, kAttributeOffset);
    record[kStateMark] = 'd';
    record[kStateMark + 1] = 'k';
    PutWord(record + kStateSlot, slot);
    PutLong(record + kStateGeneration, generation);
    PutLong(record + kStatePosition, position);
    record[kStateAttributes] = attributes;
}

void WriteEntry(uint8_t *record, uint8_t attributes, PackedDateTime when, uint32_t size, const std::string &name)
{
    record[kAttributeOffset] = attributes;
    PutWord(record + kTimeOffset, when.time);
    PutWord(record + kDateOffset, when.date);
    PutLong(record + kSizeOffset, size);
    memset(record + kNameOffset, 0, kNameField);
    memcpy(record + kNameOffset, name.c_str(), name.size() < kNameField - 1 ? name.size() : kNameField - 1);
}

// Hidden, system and directory entries only when the search asks for them.
bool Wanted(uint8_t entry, uint8_t search)
{
    return (entry & ~(search | kAlwaysShown | kAttrVolume)) == 0;
}

const uint32_t kExhausted = 0xFFFFFFFF;

uint32_t SizeOf(const struct stat &status)
{
    if (S_ISDIR(status.st_mode))
        return 0;
    return status.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(status.st_size);
}

// Writes the entry into the record if the search wants it.
bool Offer(const Search &search, const HostFolder &view, const std::string &hostName, const std::string &dosName,
           KeptBitsMemo &kept, uint8_t *record)
{
    EntryStatus entry;
    if (!StatEntry(view, hostName, entry))
        return false; // gone since the listing was read
    uint8_t attributes = AttributesOfEntry(*search.folder.drive, view, hostName, entry, &kept);
    if (!Wanted(attributes, search.attributes))
        return false;
    WriteEntry(record, attributes, PackLocalTime(entry.status.st_mtime), SizeOf(entry.status), dosName);
    return true;
}

// Delivers the first wanted entry whose ordinal is at least `position` into
// the record, the listing brought up to date first unless it just was.
// => the ordinal to go on from, or kExhausted.
uint32_t Deliver(Search &search, uint32_t position, bool fresh, uint8_t *record)
{
    HostFolder view = search.folder.View();
    if (search.dots) {
        static const char *const kDots[] = {".", ".."};
        for (; position < kFirstOrdinal; ++position) {
            char name[kFcbNameSize];
            ToFcbForm(kDots[position], name);
            if (FcbMatches(search.pattern, name) &&
                Offer(search, view, kDots[position], kDots[position], search.listing->dotsKept[position], record))
                return position + 1;
        }
    }
    if (!fresh && !Refresh(*search.listing, view))
        return kExhausted;
    std::vector<FolderEntry> &entries = search.listing->entries;
    for (size_t i = search.listing->IndexFrom(position); i < entries.size(); ++i) {
        FolderEntry &entry = entries[i];
        if (FcbMatches(search.pattern, entry.fcb) &&
            Offer(search, view, entry.hostName, entry.dosName, entry.kept, record))
            return entry.ordinal + 1;
    }
    return kExhausted;
}

// "DOSKITLABEL" => "DOSKITLA.BEL", as DOS shows a label in a find record.
std::string LabelAsName(const std::string &label)
{
    return label.size() <= 8 ? label : label.substr(0, 8) + "." + label.substr(8);
}

Registers FindLabel(const DosPath &path, const OpenFolder &folder, uint8_t *record)
{
    const Drive &drive = *folder.drive;
    WriteState(record, 0, 0, 0, kAttrVolume);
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
    WriteEntry(record, kAttrVolume, PackLocalTime(when), 0, shown);
    return Success();
}

} // namespace

Registers SetTransferAddress(void *address)
{
    transferAddress = address == nullptr ? defaultTransferArea : static_cast<uint8_t *>(address);
    return Success();
}

Registers FindFirst(const char *patternText, uint16_t attributes)
{
    uint8_t *record = transferAddress;
    uint8_t searchAttributes = static_cast<uint8_t>(attributes);
    // Whatever happens below, the record holds no usable state unless it succeeds.
    WriteState(record, 0, 0, 0, searchAttributes);
    DosPath path;
    DosError error = FoldDosPath(patternText, true, path);
    if (error != kOk)
        return Failure(error);
    Search search;
    error = OpenDosFolder(path.drive, path.directories, search.folder);
    if (error != kOk)
        return Failure(error);
    if ((searchAttributes & kAttrVolume) != 0)
        return FindLabel(path, search.folder, record);
    if (path.name.empty())
        return Failure(kNoMoreFiles);
    search.attributes = searchAttributes;
    search.listing = ListingOf(search.folder.View());
    if (!search.listing)
        return Failure(kPathNotFound);
    if (!path.hasWildcards) {
        FolderEntry *entry = search.listing->Find(path.name);
        if (entry == nullptr ||
            !Offer(search, search.folder.View(), entry->hostName, entry->dosName, entry->kept, record))
            return Failure(kNoMoreFiles);
        return Success();
    }
    PatternToFcbForm(path.name, search.pattern);
    // A real DOS root has no "." and ".." entries; its subfolders do, and
    // as folders they are met only by a search for folders.
    search.dots = !path.directories.empty() && (searchAttributes & kAttrDirectory) != 0;
    uint32_t next = Deliver(search, 0, true, record);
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
    uint8_t *record = transferAddress;
    if (record[kStateMark] != 'd' || record[kStateMark + 1] != 'k')
        return Failure(kNoMoreFiles);
    uint16_t slot = GetWord(record + kStateSlot);
    uint32_t generation = GetLong(record + kStateGeneration);
    uint32_t position = GetLong(record + kStatePosition);
    uint8_t attributes = record[kStateAttributes];
    Search *search = generation == 0 ? nullptr : FindSearch(slot, generation);
    uint32_t next =
        search == nullptr || position == kExhausted ? kExhausted : Deliver(*search, position, false, record);
    if (search != nullptr)
        search->ended = next == kExhausted;
    if (next == kExhausted) {
        // The search stays where it was: a file added later is still found.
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
    transferAddress = defaultTransferArea;
}

} // namespace hosted
} // namespace doskit
