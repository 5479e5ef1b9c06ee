// Joining paths: appending a piece, the four Merge forms, the last component.
#include "paths/PathName.h"
#include "paths/PathText.h"

using doskit::AppendChars;
using doskit::SameString;

namespace {

bool IsAppendSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

// Appends the characters unless an earlier part was cut: a part after a
// cut one would make the text name some other file. => whether all fitted.
bool AppendWhole(STRING &path, bool whole, const char *chars, INTEGER count)
{
    if (!whole)
        return false;
    INTEGER before = path.Length();
    AppendChars(path, chars, count);
    return count <= 0 || path.Length() == before + count;
}

// A '.' first unless the extension is empty or brings its own; an extension
// whose dot did not fit is left out.
void AppendExtension(STRING &path, const STRING &extension)
{
    bool dot = extension.Length() > 0 && extension[0] != '.';
    doskit::Reserve(path, path.Length() + (dot ? 1 : 0) + extension.Length());
    bool whole = !dot || AppendWhole(path, true, ".", 1);
    AppendWhole(path, whole, extension.Text(), extension.Length());
}

// All the Merge forms; a null drive or extension is left out. The path is
// emptied and rebuilt by appending, so a path that cannot grow keeps the
// leading characters that fit rather than the old text with the name after
// it; once a part is cut, nothing more is appended.
PathName &MergeInto(PathName &path, const STRING *drive, const STRING &directory,
                    const STRING &name, const STRING *extension)
{
    if ((drive != nullptr && SameString(*drive, path)) || SameString(directory, path) ||
        SameString(name, path) || (extension != nullptr && SameString(*extension, path))) {
        doskit::PathCopy copy(path);
        if (!copy.Made())
            return path;
        auto pick = [&](const STRING &part) -> const STRING & {
            return SameString(part, path) ? copy.Path() : part;
        };
        return MergeInto(path, drive != nullptr ? &pick(*drive) : nullptr, pick(directory),
                         pick(name), extension != nullptr ? &pick(*extension) : nullptr);
    }
    path.Clear();
    INTEGER driveLength = drive != nullptr ? drive->Length() : 0;
    int joined = driveLength + directory.Length();
    // The name goes on as AppendPath puts it: after a backslash unless the
    // text so far is empty or ends in a separator.
    char last = directory.Length() > 0 ? directory[static_cast<INTEGER>(directory.Length() - 1)]
                : driveLength > 0      ? (*drive)[static_cast<INTEGER>(driveLength - 1)]
                                       : '\\';
    bool separator = !IsAppendSeparator(last);
    bool dot = extension != nullptr && extension->Length() > 0 && (*extension)[0] != '.';
    INTEGER extensionLength = extension != nullptr ? extension->Length() : 0;
    // One growth for the whole path.
    doskit::Reserve(path, joined + (separator ? 1 : 0) + name.Length() + (dot ? 1 : 0) + extensionLength);
    bool whole = true;
    if (drive != nullptr)
        whole = AppendWhole(path, whole, drive->Text(), driveLength);
    whole = AppendWhole(path, whole, directory.Text(), directory.Length());
    if (separator)
        whole = AppendWhole(path, whole, "\\", 1);
    whole = AppendWhole(path, whole, name.Text(), name.Length());
    if (dot)
        whole = AppendWhole(path, whole, ".", 1);
    if (extension != nullptr)
        AppendWhole(path, whole, extension->Text(), extensionLength);
    return path;
}

} // namespace

PathName &PathName::AppendPath(const STRING &piece)
{
    if (SameString(piece, *this)) {
        doskit::PathCopy copy(*this);
        return copy.Made() ? AppendPath(copy.Path()) : *this;
    }
    bool separator = length > 0 && !IsAppendSeparator(text[length - 1]);
    doskit::Reserve(*this, length + (separator ? 1 : 0) + piece.Length());
    bool whole = !separator || AppendWhole(*this, true, "\\", 1);
    AppendWhole(*this, whole, piece.Text(), piece.Length());
    return *this;
}

void PathName::LastComponent(STRING &component) const
{
    if (SameString(component, *this)) {
        doskit::PathCopy copy(*this);
        if (copy.Made())
            copy.Path().LastComponent(component);
        return;
    }
    component.Clear();
    if (length == 0)
        return;
    // The last character belongs to the component whatever it is.
    INTEGER start = length - 1;
    while (start > 0 && !IsAppendSeparator(text[start - 1]))
        --start;
    AppendChars(component, text + start, static_cast<INTEGER>(length - start));
}

PathName &PathName::Merge(const STRING &directory, const STRING &name)
{
    return MergeInto(*this, nullptr, directory, name, nullptr);
}

PathName &PathName::MergeWithExtension(const STRING &directory, const STRING &name,
                                       const STRING &extension)
{
    return MergeInto(*this, nullptr, directory, name, &extension);
}

PathName &PathName::Merge(const STRING &drive, const STRING &directory, const STRING &name)
{
    return MergeInto(*this, &drive, directory, name, nullptr);
}

PathName &PathName::Merge(const STRING &drive, const STRING &directory, const STRING &name,
                          const STRING &extension)
{
    return MergeInto(*this, &drive, directory, name, &extension);
}

bool PathName::ChangeExtension(const STRING &extension, bool replace)
{
    if (SameString(extension, *this)) {
        doskit::PathCopy copy(*this);
        if (!copy.Made())
            return doskit::ExtensionPiece(text, length).count > 0;
        return ChangeExtension(copy.Path(), replace);
    }
    INTEGER old = doskit::ExtensionPiece(text, length).count;
    if (old == 0 || replace) {
        if (old > 0)
            SetLength(static_cast<INTEGER>(length - old));
        AppendExtension(*this, extension);
    }
    return old > 0;
}
