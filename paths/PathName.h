// PathName and FileName: DOS path names as STRINGs, their text operations
// (split, join, append, abbreviate, drive letters) and drive and directory
// operations.
#ifndef DOSKIT_PATHS_PATHNAME_H
#define DOSKIT_PATHS_PATHNAME_H

#include <stdint.h>

#include "strings/DosString.h"

// Result flags of the splitting operations, ORed into one 16-bit word.
const uint16_t PATH_DRIVE = 0x01;      // the path has a drive prefix
const uint16_t PATH_DIRECTORY = 0x02;  // the path has a directory part
const uint16_t PATH_NAME = 0x04;       // the path has a non-empty name
const uint16_t PATH_EXTENSION = 0x08;  // an extension was separated
const uint16_t PATH_WILDCARDS = 0x10;  // a '?' or '*' stands anywhere in the path

// A STRING holding a DOS path. It adds no fields: storage, capacity, growth
// and ownership are STRING's. The text operations never touch the file
// system; every output is emptied first, and an output that cannot grow
// keeps the characters that fit: the leading ones, never a part after one
// that was cut (such a text would name some other file).
class PathName : public STRING {
public:
    explicit PathName(INTEGER capacity) : STRING(capacity) {}
    explicit PathName(int capacity) : STRING(capacity) {}
    PathName(const char *text) : STRING(text) {}
    PathName(const char *text, INTEGER capacity) : STRING(text, capacity) {}
    PathName(INTEGER capacity, char *buffer) : STRING(capacity, buffer) {}
    PathName(const PathName &other) : STRING(other) {}

    PathName &operator=(const PathName &other) { STRING::operator=(other); return *this; }
    PathName &operator=(const STRING &other) { STRING::operator=(other); return *this; }
    PathName &operator=(const char *other) { STRING::operator=(other); return *this; }

    // The parts of a path. "C:\DOS\EDIT.COM" => drive "C:", directory "\DOS\",
    // name "EDIT.COM", extension ".COM". Each returns its flag or 0.
    uint16_t Drive(STRING &drive) const;
    uint16_t Directory(STRING &directory) const;
    uint16_t Name(STRING &name) const;            // PATH_NAME, ORed with PATH_WILDCARDS
    uint16_t Extension(STRING &extension) const;  // a dot and at most three characters

    // "C:\DOS\EDIT.COM" => "C:", "\DOS\", "EDIT", ".COM"; the forms without an
    // extension output leave it in the name, the forms without a drive output
    // put the drive at the front of the directory ("C:\DOS\", "EDIT.COM").
    uint16_t Split(STRING &drive, STRING &directory, STRING &name) const;
    uint16_t Split(STRING &drive, STRING &directory, STRING &name, STRING &extension) const;
    uint16_t Split(STRING &directory, STRING &name) const;
    uint16_t SplitWithExtension(STRING &directory, STRING &name, STRING &extension) const;

    // "C:\DIR" + "FILE" => "C:\DIR\FILE"; no separator after "\", "/" or ":".
    // The piece is appended as it is, its own leading "\" too: "C:\DIR" +
    // "\*.*" => "C:\DIR\\*.*", whose doubled separator the hosted DOS
    // refuses as path not found (3) where DOSBox takes it; append "*.*".
    PathName &AppendPath(const STRING &piece);
    // "C:\DIR\FILE.TXT" => "FILE.TXT"; "C:\DIR\" => "DIR\".
    void LastComponent(STRING &component) const;

    // The path becomes the parts joined: "C:", "\DIR", "FILE", "TXT" =>
    // "C:\DIR\FILE.TXT". The name is added with AppendPath.
    PathName &Merge(const STRING &directory, const STRING &name);
    PathName &MergeWithExtension(const STRING &directory, const STRING &name,
                                 const STRING &extension);
    PathName &Merge(const STRING &drive, const STRING &directory, const STRING &name);
    PathName &Merge(const STRING &drive, const STRING &directory, const STRING &name,
                    const STRING &extension);

    // Adds the extension, or replaces the old one when replace is true;
    // => whether the path had an extension before.
    bool ChangeExtension(const STRING &extension, bool replace);
    // A path longer than width => its first three characters, "..." and its
    // last width - 12 characters.
    void Abbreviate(STRING &output, INTEGER width) const;

    // Drive numbers count from 1 for A. 'c' => 3; 3 => 'C'. Nothing is checked.
    INTEGER DriveNumber() const;                 // of the path's first character
    static INTEGER DriveNumber(char letter);
    static char DriveLetter(INTEGER number);
    char DriveLetter() const;                    // the path's first character
    // The path becomes the drive prefix: 4 => "D:"; "d" => "d:".
    void SetDrive(INTEGER number);
    void SetDrive(int number) { SetDrive(static_cast<INTEGER>(number)); }
    void SetDrive(const char *text);

    // The file system. Results are truth values, except that RenameFile and
    // DeleteFile pass the DOS error number up (0 for success). The drive
    // operations take the drive from the path's first character ("C:..."); a
    // path that names none gives false without asking DOS.
    // An ordinary file matches the path (wildcards allowed); a directory, a
    // hidden or a system file does not count.
    bool FileExists() const;
    uint16_t RenameFile(const STRING &newName) const;   // DosMove: same drive, no wildcards
    uint16_t DeleteFile() const;                        // DosDelete: one file, not read-only
    static uint32_t DriveMap();                  // bit n set: drive n + 1 exists
    bool CurrentDrive();                         // the path becomes e.g. "C:"
    // Makes the path's drive current; true even for a drive that does not
    // exist (DOS reports nothing): check DriveMap first.
    bool SelectDrive() const;
    // The current directory of the path's drive: "\TOOLS\BIN", "\" at the root.
    bool CurrentDirectory(PathName &directory) const;
    // To the path from its third character, on the current drive unless that
    // text names one; false for a path shorter than two characters.
    bool ChangeDirectory() const;
    // To directory on the path's drive ("\TOOLS", or "C:\TOOLS" whose drive
    // is replaced by the path's); false, asking DOS nothing, when the joined
    // path would pass 255 characters.
    bool ChangeDirectory(const STRING &directory) const;
    // Replaces directory ("..", "SUB", "\A\.") by the full directory it
    // names on the path's drive, by changing to it and back: on "C:" in \A\B,
    // ".." => "\A"; an empty directory gives the current one. false, with
    // nothing changed, when it does not exist.
    bool ResolveDirectory(PathName &directory) const;
    bool VolumeLabel(STRING &label) const;       // false when the drive has none
    // Always false on DOS, which cannot set a label this way.
    bool SetVolumeLabel(const STRING &label) const;
    static bool SetHandleCount(INTEGER count);   // DosSetMaxFH; false for a negative count
    bool IsRemovable() const;                    // floppy or CD-ROM drive
    bool IsRemote() const;                       // network drive
};

// The name held by a file object; a PathName in every other respect.
class FileName : public PathName {
public:
    explicit FileName(INTEGER capacity) : PathName(capacity) {}
    explicit FileName(int capacity) : PathName(capacity) {}
    FileName(const char *text, INTEGER capacity) : PathName(text, capacity) {}
    FileName(INTEGER capacity, char *buffer) : PathName(capacity, buffer) {}
    FileName(const FileName &other) : PathName(other) {}

    FileName &operator=(const FileName &other) { PathName::operator=(other); return *this; }
    FileName &operator=(const STRING &other) { PathName::operator=(other); return *this; }
    FileName &operator=(const char *other) { PathName::operator=(other); return *this; }
};

#endif
