// Locating the parts of a DOS path, and appending that keeps what fits.
#include "paths/PathText.h"

#include <new>

#include "platform/crt.h"

namespace doskit {

namespace {

// With its terminator, a text of this length takes 32767 characters.
const int kLongestText = 32766;

// A '/' does not count here: "C:/DIR/FILE" has the name "/DIR/FILE".
bool EndsName(char c) { return c == ':' || c == '\\'; }

} // namespace

PathPiece DrivePiece(const char *text, INTEGER length)
{
    if (length < 2 || text[1] != ':')
        return PathPiece{0, 0};
    return PathPiece{0, 2};
}

PathPiece DirectoryPiece(const char *text, INTEGER length)
{
    INTEGER end = length - 1;
    while (end >= 0) {
        char c = text[end];
        if (c == '\\' || (c == '.' && (end == 0 || text[end - 1] == '\\')))
            break;
        --end;
    }
    if (end < 0)
        return PathPiece{0, 0};
    // "C:\DOS\EDIT.COM" stops at end 6, so start 2 and count 5 give "\DOS\". In ".:X" the scan
    // stops at 0, where a start of 2 would make the count -1.
    INTEGER start = (end > 1 && text[1] == ':') ? 2 : 0;
    return PathPiece{start, static_cast<INTEGER>(end + 1 - start)};
}

PathPiece NamePiece(const char *text, INTEGER length)
{
    INTEGER start = length;
    while (start > 0 && !EndsName(text[start - 1]))
        --start;
    return PathPiece{start, static_cast<INTEGER>(length - start)};
}

PathPiece ExtensionPiece(const char *text, INTEGER length)
{
    // Room for a dot and three characters: in "A.HTML" lowest is 2, so the dot at 1 is not seen
    // and there is no extension.
    INTEGER lowest = length > 4 ? length - 4 : 0;
    for (INTEGER i = length - 1; i >= lowest; --i) {
        char c = text[i];
        if (EndsName(c))
            break;
        if (c == '.') {
            if (i == 0 || EndsName(text[i - 1]))
                break;
            return PathPiece{i, static_cast<INTEGER>(length - i)};
        }
    }
    return PathPiece{length, 0};
}

bool HasWildcards(const char *text, INTEGER length)
{
    for (INTEGER i = 0; i < length; ++i) {
        if (text[i] == '?' || text[i] == '*')
            return true;
    }
    return false;
}

void Reserve(STRING &out, int total)
{
    if (total < out.Capacity() || total > kLongestText)
        return;
    INTEGER kept = out.Length();
    // SetLength is called for its growth alone; the old length then goes back, so the text stays
    // as it was.
    out.SetLength(static_cast<INTEGER>(total));
    if (out.Length() == total)
        out.SetLength(kept);
}

void AppendChars(STRING &out, const char *chars, INTEGER count)
{
    if (count <= 0)
        return;
    INTEGER start = out.Length();
    int end = start + count;
    if (end > kLongestText)
        end = kLongestText;
    Reserve(out, end);
    // Capacity counts the terminator: with capacity 10, start 6 and count 5, end drops from 11 to
    // 9 and three characters are copied.
    if (end > out.Capacity() - 1)
        end = out.Capacity() - 1;
    // A full output leaves here, before a negative difference could become a huge size_t.
    if (end <= start)
        return;
    memcpy(out.Text() + start, chars, static_cast<size_t>(end - start));
    // Within the capacity, so this only writes the terminator and the length.
    out.SetLength(static_cast<INTEGER>(end));
}

// heap is declared before copy, so it is set when copy picks its buffer. If the allocation fails,
// copy falls back to storage, which cannot hold the long path; the lengths then differ and made
// stays false.
PathCopy::PathCopy(const STRING &path)
    : heap(path.Length() > kStackRoom ? new (std::nothrow) char[path.Length() + 1] : nullptr),
      copy(heap != nullptr ? path.Length() : kStackRoom, heap != nullptr ? heap : storage),
      made(false)
{
    AppendChars(copy, path.Text(), path.Length());
    made = copy.Length() == path.Length();
}

PathCopy::~PathCopy() { delete[] heap; }

void AssignPiece(STRING &out, const char *text, PathPiece piece)
{
    // text must not point into out, which is emptied before the piece is read; callers split a
    // PathCopy in that case.
    out.Clear();
    if (piece.count > 0)
        AppendChars(out, text + piece.start, piece.count);
}

} // namespace doskit
