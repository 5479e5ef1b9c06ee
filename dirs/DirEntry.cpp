// DirEntry: the texts of a found entry, kept consistent, and its find data.
#include "dirs/DirSearch.h"

#include "dirs/JoinWithinRoom.h"
#include "platform/crt.h"

namespace {

const INTEGER kNameRoom = sizeof(FILEFINDBUF::achName);
// A DOS name, 8.3: the room an entry's name and full path keep for the names
// a search gives, so that one after another fits without growing.
const INTEGER kShortName = 12;

// Copies the text; a copy that could not get room leaves the target empty,
// never holding an older text.
void CopyText(STRING &target, const STRING &source)
{
    target = source;
    if (target.Length() != source.Length())
        target.Clear();
}

// A text as a caller may leave it after writing through Text(): strlen stops
// at a zero byte within its length.
bool HoldsNoZero(const STRING &text)
{
    return text.Text() == nullptr || strlen(text.Text()) == static_cast<size_t>(text.Length());
}

} // namespace

bool doskit::NeedsSeparator(const STRING &directory)
{
    if (directory.Length() == 0)
        return false;
    char last = directory[static_cast<INTEGER>(directory.Length() - 1)];
    return last != '\\' && last != '/' && last != ':';
}

bool doskit::JoinWithinRoom(PathName &out, const STRING &directory, const STRING &name)
{
    bool separator = NeedsSeparator(directory);
    int joined = directory.Length() + (separator ? 1 : 0) + name.Length();
    if (&out == &directory || &out == &name || joined >= out.Capacity())
        return false;
    out = directory;
    if (separator)
        out += '\\';
    out += name;
    return true;
}

DirEntry::DirEntry()
    : findData(nullptr), name(kShortName), directory(INTEGER(-1)), fullPath(INTEGER(0)), nameAt(-1),
      directoryPlain(true), namePlain(true)
{
}

void DirEntry::Fill(const FILEFINDBUF *record)
{
    Attach(record);
    // Emptied first, the name stays empty when a copy cannot get room.
    name.Clear();
    if (record != nullptr) {
        // The record may come from anywhere: its name is read no further
        // than its own 256 bytes, and one that fills them all is cut to 255.
        const char *found = record->achName;
        if (found[kNameRoom - 1] == 0) {
            name = found;
        } else {
            INTEGER length = 0;
            for (; length < kNameRoom - 1 && found[length] != 0; ++length)
                name += found[length];
            if (name.Length() != length)
                name.Clear();
        }
    }
    namePlain = true;
    RebuildFullPath();
}

void DirEntry::Attach(const FILEFINDBUF *record)
{
    findData = record;
    date = record == nullptr ? FDATE() : record->fdateLastWrite;
    time = record == nullptr ? FTIME() : record->ftimeLastWrite;
}

void DirEntry::SetDirectory(const STRING &text)
{
    CopyText(directory, text);
    directoryPlain = HoldsNoZero(directory);
    nameAt = -1;
    RebuildFullPath();
}

void DirEntry::SetName(const STRING &text)
{
    CopyText(name, text);
    namePlain = HoldsNoZero(name);
    RebuildFullPath();
}

// Merge first copies the directory, then appends the name: starting empty, a
// step that cannot get room leaves the path short, which the length shows.
// A path that has the room is joined by copies, as Merge would join it; one
// that holds the directory already takes only the name, and SetLength turns
// zero bytes into blanks as Merge's appends do.
void DirEntry::RebuildFullPath()
{
    INTEGER length = name.Length();
    if (nameAt >= 0 && nameAt + length < fullPath.Capacity()) {
        if (length > 0)
            memcpy(fullPath.Text() + nameAt, name.Text(), static_cast<size_t>(length));
        fullPath.SetLength(static_cast<INTEGER>(nameAt + length));
        return;
    }
    int expected = directory.Length() + (doskit::NeedsSeparator(directory) ? 1 : 0) + length;
    if (fullPath.Capacity() <= expected)
        fullPath.SetLength(static_cast<INTEGER>(expected + kShortName));
    bool joined = directoryPlain && namePlain && doskit::JoinWithinRoom(fullPath, directory, name);
    if (!joined) {
        fullPath.Clear();
        fullPath.Merge(directory, name);
        joined = fullPath.Length() == expected;
        if (!joined)
            fullPath.Clear();
    }
    nameAt = joined ? static_cast<INTEGER>(expected - length) : INTEGER(-1);
}

bool DirEntry::Holds(const FILEFINDBUF &record, const PathName *sought) const
{
    INTEGER length = name.Length();
    if (length == 0 || length >= kNameRoom || record.achName[length] != 0 || nameAt < 0)
        return false;
    // The directory is a copy of the one sought, or empty when it could not
    // get room; one holding a zero byte is joined with a blank there.
    return sought == nullptr || (directoryPlain && directory.Length() == sought->Length());
}

uint16_t DirEntry::Attributes() const { return findData == nullptr ? 0 : findData->attrFile; }

uint32_t DirEntry::Size() const { return findData == nullptr ? 0 : findData->cbFile; }

uint32_t DirEntry::AllocatedSize() const
{
    return findData == nullptr ? 0 : findData->cbFileAlloc;
}

uint16_t DirEntry::WriteDate() const
{
    return findData == nullptr ? 0 : findData->fdateLastWrite.word;
}

uint16_t DirEntry::WriteTime() const
{
    return findData == nullptr ? 0 : findData->ftimeLastWrite.word;
}
