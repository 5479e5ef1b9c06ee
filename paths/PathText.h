// Internal to the path operations: where the parts of a path lie, and
// appending runs of characters to a STRING that keeps what fits.
#ifndef DOSKIT_PATHS_PATHTEXT_H
#define DOSKIT_PATHS_PATHTEXT_H

#include <stdint.h>

#include "paths/PathName.h"
#include "strings/DosString.h"

namespace doskit {

// A run of characters of a path; count 0 when the part is absent.
struct PathPiece {
    INTEGER start;
    INTEGER count;
};

// "X:" when the second character is ':'.
PathPiece DrivePiece(const char *text, INTEGER length);
// Through the last '\', or through a '.' that starts the path or follows a '\';
// after the drive prefix when that end lies beyond it.
PathPiece DirectoryPiece(const char *text, INTEGER length);
// Everything after the last ':' or '\'.
PathPiece NamePiece(const char *text, INTEGER length);
// A '.' among the last four characters that does not start the name, to the end.
PathPiece ExtensionPiece(const char *text, INTEGER length);
bool HasWildcards(const char *text, INTEGER length);

// Appends count characters. An output that cannot grow to hold them all
// keeps the ones that fit, as appending a STRING does; growth is exact.
void AppendChars(STRING &out, const char *chars, INTEGER count);
// Grows an owned string at once to hold total characters, so that a few
// appends that follow cost one allocation; a string that cannot grow is left.
void Reserve(STRING &out, int total);
// The output becomes the piece of text.
void AssignPiece(STRING &out, const char *text, PathPiece piece);

inline bool SameString(const STRING &a, const STRING &b) { return &a == &b; }

// A copy of a path for an operation that writes the path itself, so that it
// reads the path as it was. A path of up to 255 characters is copied to the
// stack and needs no memory; a longer one goes to the heap, and Made() is
// false when no memory is left for it: the operation then changes nothing.
class PathCopy {
public:
    explicit PathCopy(const STRING &path);
    ~PathCopy();
    PathCopy(const PathCopy &) = delete;
    PathCopy &operator=(const PathCopy &) = delete;

    bool Made() const { return made; }
    PathName &Path() { return copy; }

private:
    static const INTEGER kStackRoom = 255;
    char storage[kStackRoom + 1];
    char *heap;
    PathName copy;
    bool made;
};

} // namespace doskit

#endif
