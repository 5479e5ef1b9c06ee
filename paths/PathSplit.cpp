// Splitting a path into drive, directory, name and extension.
#include "paths/PathName.h"
#include "paths/PathText.h"

using doskit::AppendChars;
using doskit::AssignPiece;
using doskit::PathPiece;
using doskit::SameString;

namespace {

// An output that is the path itself would be emptied before it is read, so
// such a call works on a copy of the path; without one it changes nothing
// and gives 0.
bool IsPath(const PathName &path, const STRING *out)
{
    return out != nullptr && SameString(*out, path);
}

// All the splits: a null drive output puts the drive at the front of the
// directory, a null extension output leaves the extension in the name.
uint16_t SplitInto(const PathName &path, STRING *drive, STRING &directory, STRING &name,
                   STRING *extension)
{
    if (IsPath(path, drive) || IsPath(path, &directory) || IsPath(path, &name) ||
        IsPath(path, extension)) {
        doskit::PathCopy copy(path);
        if (!copy.Made())
            return 0;
        return SplitInto(copy.Path(), drive, directory, name, extension);
    }
    const char *text = path.Text();
    INTEGER length = path.Length();
    PathPiece drivePiece = doskit::DrivePiece(text, length);
    PathPiece directoryPiece = doskit::DirectoryPiece(text, length);
    PathPiece namePiece = doskit::NamePiece(text, length);

    uint16_t flags = 0;
    if (drivePiece.count > 0)
        flags |= PATH_DRIVE;
    if (directoryPiece.count > 0)
        flags |= PATH_DIRECTORY;
    if (namePiece.count > 0)
        flags |= PATH_NAME;
    if (doskit::HasWildcards(text, length))
        flags |= PATH_WILDCARDS;

    if (drive != nullptr) {
        AssignPiece(*drive, text, drivePiece);
        AssignPiece(directory, text, directoryPiece);
    } else {
        directory.Clear();
        doskit::Reserve(directory, drivePiece.count + directoryPiece.count);
        AppendChars(directory, text + drivePiece.start, drivePiece.count);
        AppendChars(directory, text + directoryPiece.start, directoryPiece.count);
    }
    if (extension != nullptr) {
        // The extension of the name is the extension of the path: both end
        // at the last ':' or '\'.
        PathPiece extensionPiece = doskit::ExtensionPiece(text, length);
        AssignPiece(*extension, text, extensionPiece);
        if (extensionPiece.count > 0)
            flags |= PATH_EXTENSION;
        namePiece.count = static_cast<INTEGER>(namePiece.count - extensionPiece.count);
    }
    AssignPiece(name, text, namePiece);
    return flags;
}

// The four single parts; each returns flag when the part is present.
uint16_t PartInto(const PathName &path, STRING &out, PathPiece (*locate)(const char *, INTEGER),
                  uint16_t flag)
{
    if (SameString(out, path)) {
        doskit::PathCopy copy(path);
        if (!copy.Made())
            return 0;
        return PartInto(copy.Path(), out, locate, flag);
    }
    PathPiece piece = locate(path.Text(), path.Length());
    AssignPiece(out, path.Text(), piece);
    return piece.count > 0 ? flag : 0;
}

} // namespace

uint16_t PathName::Drive(STRING &drive) const
{
    return PartInto(*this, drive, doskit::DrivePiece, PATH_DRIVE);
}

uint16_t PathName::Directory(STRING &directory) const
{
    return PartInto(*this, directory, doskit::DirectoryPiece, PATH_DIRECTORY);
}

uint16_t PathName::Name(STRING &name) const
{
    // Wildcards count anywhere in the path, so they are looked for before
    // the name replaces a path that is its own output.
    uint16_t wildcards = doskit::HasWildcards(text, length) ? PATH_WILDCARDS : 0;
    return PartInto(*this, name, doskit::NamePiece, PATH_NAME) | wildcards;
}

uint16_t PathName::Extension(STRING &extension) const
{
    return PartInto(*this, extension, doskit::ExtensionPiece, PATH_EXTENSION);
}

uint16_t PathName::Split(STRING &drive, STRING &directory, STRING &name) const
{
    return SplitInto(*this, &drive, directory, name, nullptr);
}

uint16_t PathName::Split(STRING &drive, STRING &directory, STRING &name, STRING &extension) const
{
    return SplitInto(*this, &drive, directory, name, &extension);
}

uint16_t PathName::Split(STRING &directory, STRING &name) const
{
    return SplitInto(*this, nullptr, directory, name, nullptr);
}

uint16_t PathName::SplitWithExtension(STRING &directory, STRING &name, STRING &extension) const
{
    return SplitInto(*this, nullptr, directory, name, &extension);
}
