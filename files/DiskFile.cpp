// DiskFile: each operation is one kernel call whose result lands in lastError.
#include "files/DiskFile.h"

#include "kernel/DosCalls.h"
#include "kernel/DosExtras.h"

namespace {

const INTEGER kPathRoom = 255;
const uint16_t kInitialMode = doskit::kAccessRead | doskit::kShareDenyNone;

// The level selects the record the kernel call fills or reads, here FILESTATUS; level and size
// must change together.
const uint16_t kStatusLevel = 1;
const uint16_t kStatusSize = sizeof(FILESTATUS);

// A name whose allocation failed has no buffer; DOS then sees the empty name.
const char *TextOf(const FileName &name)
{
    return name.Text() != nullptr ? name.Text() : "";
}

} // namespace

// No constructor opens the file: handle starts at -1, so IsClosed holds until an open succeeds.
DiskFile::DiskFile() : handle(-1), name(kPathRoom), openMode(kInitialMode), lastError(0) {}

DiskFile::DiskFile(const char *path)
    : handle(-1), name(path, kPathRoom), openMode(kInitialMode), lastError(0) {}

DiskFile::DiskFile(const STRING &path)
    : handle(-1), name(path.Text(), kPathRoom), openMode(kInitialMode), lastError(0) {}

DiskFile::DiskFile(INTEGER capacity)
    : handle(-1), name(capacity), openMode(kInitialMode), lastError(0) {}

// A plain literal, as in DiskFile(80), is an int and selects this overload.
DiskFile::DiskFile(int capacity)
    : handle(-1), name(capacity), openMode(kInitialMode), lastError(0) {}

// A file already open stays open under its handle, while the attribute methods, which go by name,
// turn to the new path at once. The returned reference lets the caller go on editing the name.
FileName &DiskFile::SetName(const char *path)
{
    name = path;
    return name;
}

uint16_t DiskFile::Open(uint16_t mode) { return OpenWith(doskit::kOpenExisting, mode); }

uint16_t DiskFile::Create(uint16_t mode) { return OpenWith(doskit::kCreateOrReplace, mode); }

uint16_t DiskFile::CreateNew(uint16_t mode) { return OpenWith(doskit::kCreateNew, mode); }

// The action taken is never looked at; a created file gets attribute 0.
uint16_t DiskFile::OpenWith(uint16_t openFlags, uint16_t mode)
{
    openMode = mode;
    uint16_t action;
    // The zeros after action are the initial size and the attribute; the last one is a reserved
    // argument.
    lastError = DosOpen(TextOf(name), &handle, &action, 0, 0, openFlags, openMode, 0);
    return lastError;
}

uint16_t DiskFile::CreateWithEAs(uint16_t mode, EAOP *eaop)
{
    openMode = mode;
    uint16_t action;
    // DosOpen2 takes the mode as 32 bits, hence the cast, and the extended attributes through
    // eaop.
    lastError = DosOpen2(TextOf(name), &handle, &action, 0, 0, doskit::kCreateOrReplace,
                         static_cast<uint32_t>(openMode), eaop, 0);
    return lastError;
}

uint16_t DiskFile::Close()
{
    lastError = DosClose(handle);
    // Cleared after a failed close too, so the object cannot try the same handle again.
    handle = -1;
    return lastError;
}

uint16_t DiskFile::Truncate()
{
    lastError = DosNewSize(handle, 0);
    return lastError;
}

uint16_t DiskFile::Commit()
{
    lastError = DosBufReset(handle);
    return lastError;
}

uint16_t DiskFile::Read(void *buffer, uint16_t count, uint16_t &done)
{
    lastError = DosRead(handle, buffer, count, &done);
    return lastError;
}

uint16_t DiskFile::Write(const void *buffer, uint16_t count, uint16_t &done)
{
    lastError = DosWrite(handle, buffer, count, &done);
    return lastError;
}

// The order of the test matters: done is looked at only after the call has succeeded. With 60
// bytes left, a request for 100 gives false, yet those 60 are in the buffer and the file pointer
// has moved past them.
bool DiskFile::ReadExact(void *buffer, uint16_t count)
{
    uint16_t done;
    return Read(buffer, count, done) == 0 && done == count;
}

// Bytes written before a short transfer stay in the file; nothing is rolled back.
bool DiskFile::WriteExact(const void *buffer, uint16_t count)
{
    uint16_t done;
    return Write(buffer, count, done) == 0 && done == count;
}

uint16_t DiskFile::Seek(int32_t position)
{
    uint32_t newPosition;
    // The call reports the resulting position, which is dropped here; callers get only the error.
    lastError = DosChgFilePtr(handle, position, doskit::kSeekFromStart, &newPosition);
    return lastError;
}

uint16_t DiskFile::Lock(int32_t offset, int32_t length, bool lock)
{
    FILELOCK range;
    range.lOffset = offset;
    range.lRange = length;
    // DosFileLocks takes the range to unlock first and the range to lock second, null meaning
    // none. Offset 100 with length 50 covers bytes 100 to 149.
    lastError = lock ? DosFileLocks(handle, nullptr, &range) : DosFileLocks(handle, &range, nullptr);
    return lastError;
}

uint16_t DiskFile::GetDateTime(FDATE &date, FTIME &time)
{
    FILESTATUS status = {};
    lastError = DosQFileInfo(handle, kStatusLevel, &status, kStatusSize);
    // Both are assigned whatever the result, so a caller must check the return value before using
    // them or relying on their old contents.
    date = status.fdateLastWrite;
    time = status.ftimeLastWrite;
    return lastError;
}

uint16_t DiskFile::SetDateTime(FDATE date, FTIME time)
{
    FILESTATUS status = {};
    // The whole record is read first because DosSetFileInfo takes all of it: after a successful
    // query the creation and last-access stamps go back as they were. The result of the set call
    // then replaces that of the query in lastError.
    lastError = DosQFileInfo(handle, kStatusLevel, &status, kStatusSize);
    status.fdateLastWrite = date;
    status.ftimeLastWrite = time;
    lastError = DosSetFileInfo(handle, kStatusLevel, &status, kStatusSize);
    return lastError;
}

uint16_t DiskFile::SetLastWrite(FDATE date, FTIME time)
{
    lastError = doskit::DosSetFileDateTime(handle, date, time);
    return lastError;
}

// Goes by name and not by handle, so it needs no open file.
uint16_t DiskFile::GetAttributes(uint16_t &attributes)
{
    lastError = DosQFileMode(TextOf(name), &attributes, 0);
    return lastError;
}

uint16_t DiskFile::SetAttributes(uint16_t attributes)
{
    lastError = DosSetFileMode(TextOf(name), attributes, 0);
    return lastError;
}

uint32_t DiskFile::Size()
{
    FILESTATUS status = {};
    lastError = DosQFileInfo(handle, kStatusLevel, &status, kStatusSize);
    // An empty file gives 0 as well; only lastError tells it from a failed query.
    return lastError == 0 ? status.cbFile : 0;
}
