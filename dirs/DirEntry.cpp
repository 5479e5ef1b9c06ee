// DirEntry: the texts of a found entry, kept consistent, and its find data.
#include "dirs/DirSearch.h"

namespace {

const INTEGER kNameRoom = sizeof(FILEFINDBUF::achName);

// Copies the text; a copy that could not get room leaves the target empty,
// never holding an older text.
void CopyText(STRING &target, const STRING &source)
{
    target = source;
    if (target.Length() != source.Length())
        target.Clear();
}

// Whether Merge puts a backslash between the directory and the name.
bool NeedsSeparator(const STRING &directory)
{
    if (directory.Length() == 0)
        return false;
    char last = directory[static_cast<INTEGER>(directory.Length() - 1)];
    return last != '\\' && last != '/' && last != ':';
}

} // namespace

DirEntry::DirEntry() : findData(nullptr), name(INTEGER(0)), directory(INTEGER(0)), fullPath(INTEGER(0))
{
}

void DirEntry::Fill(const FILEFINDBUF *record)
{
    Attach(record);
    if (record == nullptr) {
        name.Clear();
    } else {
        // The record may come from anywhere: its name is read no further
        // than its own 256 bytes.
        INTEGER length = 0;
        while (length < kNameRoom && record->achName[length] != 0)
            ++length;
        if (length < kNameRoom) {
            name = record->achName;
        } else {
            name.Clear();
            for (INTEGER i = 0; i < kNameRoom - 1; ++i)
                name += record->achName[i];
            length = kNameRoom - 1;
        }
        if (name.Length() != length)
            name.Clear();
    }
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
    RebuildFullPath();
}

void DirEntry::SetName(const STRING &text)
{
    CopyText(name, text);
    RebuildFullPath();
}

// Merge first copies the directory, then appends the name: starting empty, a
// step that cannot get room leaves the path short, which the length shows.
void DirEntry::RebuildFullPath()
{
    fullPath.Clear();
    fullPath.Merge(directory, name);
    int expected = directory.Length() + (NeedsSeparator(directory) ? 1 : 0) + name.Length();
    if (fullPath.Length() != expected)
        fullPath.Clear();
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
