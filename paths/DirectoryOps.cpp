// PathName's directory operations: a drive's current directory, changing
// directory, and making a directory absolute with DOS doing the resolving.
#include "kernel/DosCalls.h"
#include "paths/DriveOfPath.h"
#include "paths/PathName.h"

namespace {

const INTEGER kWholePath = 255;

bool HasDrivePrefix(const STRING &s)
{
    return s.Length() >= 2 && s[1] == ':';
}

} // namespace

bool PathName::CurrentDirectory(PathName &directory) const
{
    INTEGER drive = doskit::DriveOfPath(*this);
    if (drive == 0)
        return false;
    char storage[kWholePath + 1];
    STRING fromRoot(kWholePath, storage);
    uint16_t size = 252;  // the OS/2 form's buffer size; the kernel ignores it
    if (DosQCurDir(static_cast<uint16_t>(drive), fromRoot.Text(), &size) != 0)
        return false;
    // DOS writes at most 64 bytes; whatever the kernel wrote, the text ends
    // inside the buffer.
    storage[kWholePath] = '\0';
    fromRoot.SetLength(-1);
    char rootStorage[2];
    STRING root(1, rootStorage);
    root += '\\';
    directory.Merge(root, fromRoot);
    return true;
}

bool PathName::ChangeDirectory() const
{
    // The first two characters are the drive prefix and are skipped unseen;
    // a shorter path has no text after a prefix and changes nothing.
    if (Length() < 2)
        return false;
    return DosChDir(text + 2, 0) == 0;
}

bool PathName::ChangeDirectory(const STRING &directory) const
{
    bool ownDrive = HasDrivePrefix(directory);
    int wanted = directory.Length() + (ownDrive ? 0 : Length());
    // Cut to fit, the text would name some other directory.
    if (wanted > kWholePath)
        return false;
    char storage[kWholePath + 1];
    STRING full(kWholePath, storage);
    if (ownDrive) {
        full += directory;
        // The directory is always taken on the path's drive; an empty path
        // has no drive to give, and the directory keeps its own.
        if (Length() > 0)
            full[0] = text[0];
    } else {
        full += *this;
        full += directory;
    }
    if (full.Length() > 3 && full[full.Length() - 1] == '\\')
        full.SetLength(full.Length() - 1);
    return DosChDir(full.Text(), 0) == 0;
}

bool PathName::ResolveDirectory(PathName &directory) const
{
    char savedStorage[kWholePath + 1];
    PathName saved(kWholePath, savedStorage);
    if (!CurrentDirectory(saved))
        return false;
    if (directory.Length() == 0) {
        directory += saved;  // an output too small keeps what fits
        return true;
    }
    // The way back is taken on a drive prefix of its own, so that it holds
    // when the path is more than a prefix, or is the directory argument.
    char driveStorage[3];
    PathName drive(2, driveStorage);
    drive += text[0];
    drive += ':';
    if (!ChangeDirectory(directory))
        return false;
    bool resolved = CurrentDirectory(directory);
    drive.ChangeDirectory(saved);
    return resolved;
}
