/*
 * Creates, reads, compares and removes files and directories for tests through DOS-style calls.
 * Most functions return the call's error code, with 0 for success. Each function that opens a file
 * closes it before returning, and a read or write error takes precedence over one from closing.
 * Removing a tree combines the private helpers: a search gives one entry, a path is joined for it,
 * and the entry is deleted or descended into until the search finds nothing.
 */
#include "support/ScratchFiles.h"

#include "kernel/DosCalls.h"
#include "platform/crt.h"

namespace doskit_test {
namespace {

const uint16_t kReadDenyNone = doskit::kAccessRead | doskit::kShareDenyNone;
const uint16_t kWriteDenyNone = doskit::kAccessWrite | doskit::kShareDenyNone;
// A DOS search leaves out hidden, system and directory entries unless asked for them, and one left
// behind would keep its directory from being removed.
const uint16_t kEveryEntry = doskit::kAttrHidden | doskit::kAttrSystem | doskit::kAttrDirectory;
const size_t kPathRoom = 128;

// "C:\DIR" + "NAME" => "C:\DIR\NAME"; false when it does not fit.
bool Join(char *out, const char *directory, const char *name)
{
    size_t length = strlen(directory);
    bool separator = length > 0 && directory[length - 1] != '\\' && directory[length - 1] != ':';
    // The room is checked before anything is written, the zero included: "C:\DIR" and "NAME" need
    // 6 + 1 + 4 + 1 = 12 bytes. No separator is added after a backslash or a colon, so "C:" gives
    // "C:NAME".
    if (length + (separator ? 1 : 0) + strlen(name) + 1 > kPathRoom)
        return false;
    strcpy(out, directory);
    if (separator)
        out[length++] = '\\';
    strcpy(out + length, name);
    return true;
}

// RemoveTree must not see these entries: descending into "." would lead back to the same directory
// without end.
bool IsDotEntry(const char *name)
{
    return strcmp(name, ".") == 0 || strcmp(name, "..") == 0;
}

// The first entry of the directory other than "." and "..", into found.
// Returns 0, 18 when the directory is empty, or the search's error.
uint16_t FirstEntry(const char *pattern, FILEFINDBUF *found)
{
    HDIR handle = 0;
    uint16_t count = 1;
    uint16_t result = DosFindFirst(pattern, &handle, kEveryEntry, found, sizeof *found, &count, 0);
    while (result == 0 && IsDotEntry(found->achName))
        result = DosFindNext(handle, found, sizeof *found, &count);
    // The search is closed whatever its outcome, and its result was saved before, so closing
    // cannot replace it.
    DosFindClose(handle);
    return result;
}

} // namespace

uint16_t MakeDir(const char *path) { return doskit::DosMkDir(path, 0); }

uint16_t WriteFile(const char *path, const void *data, uint16_t count)
{
    HFILE handle = -1;
    uint16_t action = 0;
    uint16_t result = DosOpen(path, &handle, &action, 0, 0, doskit::kCreateOrReplace, kWriteDenyNone, 0);
    if (result != 0)
        return result;
    uint16_t written = 0;
    result = DosWrite(handle, data, count, &written);
    uint16_t closed = DosClose(handle);
    // A write may succeed and still store fewer bytes than asked. That counts as a failure here,
    // reported as 5.
    if (result == 0 && written != count)
        result = 5;
    return result != 0 ? result : closed;
}

uint16_t WriteFile(const char *path, const char *text)
{
    // The terminating zero is not written. The length must fit in 16 bits.
    return WriteFile(path, text, static_cast<uint16_t>(strlen(text)));
}

uint16_t ReadFile(const char *path, void *buffer, uint16_t capacity, uint16_t *count)
{
    *count = 0;
    HFILE handle = -1;
    uint16_t action = 0;
    uint16_t result = DosOpen(path, &handle, &action, 0, 0, doskit::kOpenExisting, kReadDenyNone, 0);
    if (result != 0)
        return result;
    char *at = static_cast<char *>(buffer);
    // A nonzero start lets the loop begin. It ends at a read of zero bytes, an error or a full
    // buffer, so a longer file returns 0 with *count equal to capacity. No zero is added after the
    // data.
    uint16_t done = 1;
    while (result == 0 && done != 0 && *count < capacity) {
        result = DosRead(handle, at + *count, static_cast<uint16_t>(capacity - *count), &done);
        *count = static_cast<uint16_t>(*count + done);
    }
    uint16_t closed = DosClose(handle);
    return result != 0 ? result : closed;
}

bool FileHolds(const char *path, const char *text)
{
    HFILE handle = -1;
    uint16_t action = 0;
    if (DosOpen(path, &handle, &action, 0, 0, doskit::kOpenExisting, kReadDenyNone, 0) != 0)
        return false;
    size_t length = strlen(text);
    size_t compared = 0;
    bool same = true;
    char chunk[64];
    uint16_t done = 0;
    // Reads until the end of the file, so a file longer than text shows.
    do {
        // The length test comes before memcmp, so text is not read past its end. With "ab" against
        // a file holding "abc", 0 + 3 exceeds 2 and the files differ.
        if (DosRead(handle, chunk, sizeof chunk, &done) != 0)
            same = false;
        else if (compared + done > length || memcmp(chunk, text + compared, done) != 0)
            same = false;
        compared += done;
    } while (same && done != 0);
    DosClose(handle);
    // A file that ends early matches everything it holds, so the total must be checked as well.
    return same && compared == length;
}

uint16_t DeleteFile(const char *path) { return DosDelete(path, 0); }

uint16_t RemoveDir(const char *path) { return doskit::DosRmDir(path, 0); }

uint16_t RemoveTree(const char *path)
{
    char pattern[kPathRoom];
    char child[kPathRoom];
    if (!Join(pattern, path, "*.*"))
        return doskit::kNotEnoughMemory;
    // Each entry is found afresh by a search closed before it is removed, so
    // no search runs over a directory that changes under it.
    FILEFINDBUF found = {};
    uint16_t result;
    while ((result = FirstEntry(pattern, &found)) == 0) {
        if (!Join(child, path, found.achName))
            return doskit::kNotEnoughMemory;
        if (found.attrFile & 0x10) {
            result = RemoveTree(child);
        } else {
            // DOS refuses to delete a read-only file, so the attributes are cleared first.
            DosSetFileMode(child, 0, 0);
            result = DosDelete(child, 0);
        }
        // Stopping here also ends the loop: an entry that cannot be removed would be found again
        // by the next search.
        if (result != 0)
            return result;
    }
    // A directory that does not exist counts as removed, so cleanup may run before anything was
    // made.
    if (result == doskit::kPathNotFound)
        return 0;
    if (result != doskit::kNoMoreFiles && result != doskit::kFileNotFound)
        return result;
    return RemoveDir(path);
}

// The value is the handle that a fresh search was given, read after that search is closed again.
// It stays 0 if the call sets none.
int SearchSlotsInUse()
{
    FILEFINDBUF found = FILEFINDBUF();
    HDIR handle = 0;
    uint16_t count = 1;
    DosFindFirst("C:\\*.*", &handle, 0, &found, sizeof found, &count, 0);
    DosFindClose(handle);
    return handle;
}

} // namespace doskit_test
