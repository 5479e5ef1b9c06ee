// DiskFile: a file object over a kernel-call file handle. It keeps the file's
// name, the mode of its last open and the result of its last kernel call;
// every operation that touches the file is one kernel call, unbuffered.
#ifndef DOSKIT_FILES_DISKFILE_H
#define DOSKIT_FILES_DISKFILE_H

#include <stdint.h>

#include "kernel/DosTypes.h"
#include "paths/PathName.h"
#include "strings/DosString.h"

// The object owns its name but not its handle: only Close closes the handle,
// and destroying an open DiskFile leaves it open. Every operation that makes
// a kernel call stores its result in lastError and returns it: 0, or the DOS
// error number (kFileNotFound, kAccessDenied, ... in platform/DosContract.h).
// Nothing is buffered, retried or printed.
class DiskFile {
public:
    DiskFile();                          // name empty, room for 255 characters
    DiskFile(const char *path);          // name := path, room for at least 255
    DiskFile(const STRING &path);        // the same from a STRING's characters
    explicit DiskFile(INTEGER capacity); // name empty, room for capacity characters
    // A capacity outside INTEGER's range gives a name without a buffer.
    explicit DiskFile(int capacity);

    // path => name, no kernel call; handle and lastError stay as they are.
    FileName &SetName(const char *path);

    // The four opens store mode in openMode first, then open name with
    // attribute 0; on failure handle stays as it was. An open on an object
    // already open replaces handle and leaves the first handle open in DOS.
    // mode: an access, a sharing mode and flags, such as
    // kAccessReadWrite | kShareDenyWrite.
    uint16_t Open(uint16_t mode);        // existing file only (kOpenExisting)
    uint16_t Create(uint16_t mode);      // create, or cut to length 0 (kCreateOrReplace)
    uint16_t CreateNew(uint16_t mode);   // create; kFileExists when it exists (kCreateNew)
    uint16_t CreateWithEAs(uint16_t mode, EAOP *eaop); // as Create, through DosOpen2

    // handle becomes -1 whatever the result; kInvalidHandle when none was open.
    uint16_t Close();
    uint16_t Truncate();                 // length 0, pointer at 0
    uint16_t Commit();                   // DOS writes the handle's buffers to the disk

    // Up to count bytes at the file pointer, which moves past them; done is
    // the count moved. A short transfer is no error: done < count with 0 (at
    // the end of the file; a full disk). A Write of 0 bytes cuts the file at
    // the pointer, as DOS does.
    uint16_t Read(void *buffer, uint16_t count, uint16_t &done);
    uint16_t Write(const void *buffer, uint16_t count, uint16_t &done);
    // True when the call succeeded and moved exactly count bytes; a short
    // transfer gives false with lastError 0.
    bool ReadExact(void *buffer, uint16_t count);
    bool WriteExact(const void *buffer, uint16_t count);

    // Moves the file pointer to position bytes from the start (past the end
    // is allowed: a write there lengthens the file); no relative form.
    uint16_t Seek(int32_t position);
    // lock true locks [offset, offset + length) against other handles and
    // processes (kLockViolation when any of it is locked); false unlocks a
    // range locked with exactly that offset and length. DOS without file
    // sharing loaded gives kInvalidFunction.
    uint16_t Lock(int32_t offset, int32_t length, bool lock);

    // The date and time queries and Size leave the file pointer at 0.
    uint16_t GetDateTime(FDATE &date, FTIME &time);      // last write
    uint16_t SetDateTime(FDATE date, FTIME time);        // 1 on DOS: nothing changes
    // Sets the last-write date and time through the handle (DosSetFileDateTime):
    // DOS writes them into the directory entry when the handle is closed. The
    // file pointer is not moved. kInvalidHandle when no file is open.
    uint16_t SetLastWrite(FDATE date, FTIME time);
    // Of the file name names, open or not. GetAttributes finds ordinary files
    // only: a hidden or system file or a directory gives the error of a
    // missing file, with attributes left as they were.
    uint16_t GetAttributes(uint16_t &attributes);
    uint16_t SetAttributes(uint16_t attributes);         // kAttrReadOnly | kAttrArchive, ...
    uint32_t Size();                                     // in bytes; 0 when the query fails

    bool IsClosed() const { return handle == -1; }

    HFILE handle;        // -1 when no file is open
    FileName name;
    uint16_t openMode;   // mode of the last open call; 0x40 (read, deny none) until the first
    uint16_t lastError;  // result of the last kernel call made through this object

private:
    uint16_t OpenWith(uint16_t openFlags, uint16_t mode);
};

#endif
