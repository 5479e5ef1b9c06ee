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

// Delivers the first wanted entry at or after `position` into the record.
// => the position after it, or entries.size() + 1 when there was none.
size_t Deliver(const Search &search, size_t position, uint8_t *record)
{
    HostFolder view = search.folder.View();
    const Drive &drive = *search.folder.drive;
    for (; position < search.entries.size(); ++position) {
        const FolderEntry &entry = search.entries[position];
        struct stat status;
        if (!StatEntry(view, entry.hostName, status))
            continue; // gone since the search began
        uint8_t attributes = AttributesOfEntry(drive, view, entry.hostName, status);
        if (!Wanted(attributes, search.attributes))
            continue;
        uint32_t size = S_ISDIR(status.st_mode) ? 0
                        : status.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(status.st_size);
        WriteEntry(record, attributes, PackLocalTime(status.st_mtime), size, entry.dosName);
        return position + 1;
    }
    return search.entries.size() + 1;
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

void CollectMatches(const DosPath &path, const HostFolder &view, std::vector<FolderEntry> &matches)
{
    if (!path.hasWildcards) {
        std::string hostName;
        struct stat status;
        if (LookUp(view, path.name, hostName, status))
            matches.push_back(FolderEntry{path.name, hostName});
        return;
    }
    char pattern[kFcbNameSize];
    PatternToFcbForm(path.name, pattern);
    // A real DOS root has no "." and ".." entries; its subfolders do.
    if (!path.directories.empty())
        for (const char *dots : {".", ".."}) {
            char name[kFcbNameSize];
            ToFcbForm(dots, name);
            if (FcbMatches(pattern, name))
                matches.push_back(FolderEntry{dots, dots});
        }
    std::vector<FolderEntry> entries;
    ListFolder(view, entries);
    for (FolderEntry &entry : entries) {
        char name[kFcbNameSize];
        ToFcbForm(entry.dosName, name);
        if (FcbMatches(pattern, name))
            matches.push_back(std::move(entry));
    }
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
    CollectMatches(path, search.folder.View(), search.entries);
    size_t next = Deliver(search, 0, record);
    if (next > search.entries.size())
        return Failure(kNoMoreFiles);
    if (next < search.entries.size()) {
        uint16_t slot;
        uint32_t generation;
        AddSearch(std::move(search), slot, generation);
        WriteState(record, slot, generation, static_cast<uint32_t>(next), searchAttributes);
    }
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
    if (search == nullptr || position >= search->entries.size()) {
        WriteState(record, 0, 0, 0, attributes);
        return Failure(kNoMoreFiles);
    }
    size_t next = Deliver(*search, position, record);
    if (next > search->entries.size()) {
        WriteState(record, 0, 0, 0, attributes);
        return Failure(kNoMoreFiles);
    }
    WriteState(record, slot, generation, static_cast<uint32_t>(next), attributes);
    return Success();
}

void ForgetSearches()
{
    ClearSearches();
    transferAddress = defaultTransferArea;
}

} // namespace hosted
} // namespace doskit
