// STRING in files: counted-string records and text lines over an open DiskFile.
//
// Counted string: length L as 2 bytes little-endian (0 to 32767), the L
// characters, a zero byte. Text line: the characters, then CR LF; a reader
// also takes LF alone, takes CR and drops the byte after it, and stops at
// Ctrl-Z or at the end of the file.
#include "files/DiskFile.h"
#include "kernel/DosCalls.h"
#include "kernel/ReadByte.h"
#include "platform/crt.h"

namespace {

const char kCarriageReturn = 0x0D;
const char kLineFeed = 0x0A;
const char kEndOfText = 0x1A;

} // namespace

INTEGER STRING::WriteText(DiskFile &file) const
{
    // A zero-byte write would cut the file at the current position.
    if (length == 0)
        return 0;
    return file.WriteExact(text, static_cast<uint16_t>(length)) ? 0 : 1;
}

INTEGER STRING::WriteLine(DiskFile &file) const
{
    if (WriteText(file) != 0)
        return 1;
    char room[3];
    STRING lineEnd(2, room);
    lineEnd = "\r\n";
    return lineEnd.WriteText(file);
}

// A zero byte read inside a line is kept as a blank, so that the text holds
// no zero byte before its terminator. Once an owned buffer cannot grow for a
// character (memory ran out), the line keeps what it has: no later
// character, which would leave a hole; the rest of the line is read and
// dropped as past the limit, and the result is 2, no room. A lent buffer
// that is full keeps what fits, as the limit would.
INTEGER STRING::ReadLine(DiskFile &file, INTEGER limit, bool &atEnd)
{
    Clear();
    INTEGER result = 0;
    // While the buffer has room under the limit the characters go straight
    // into it, counted in `kept`; the length and the terminator are set when
    // the line ends, or before a character that needs the buffer to grow.
    int kept = 0;
    auto roomUnderLimit = [&] { return limit < capacity - 1 ? limit : capacity - 1; };
    int direct = roomUnderLimit();
    auto settle = [&] {
        if (text != nullptr)
            text[kept] = 0;
        length = static_cast<INTEGER>(kept);
    };
    const HFILE handle = file.handle;
    for (;;) {
        char c;
        uint16_t done;
        // DiskFile::Read's kernel call, its result kept in lastError as Read keeps it.
        const uint16_t error = doskit::kernel::ReadByte(handle, c, done);
        if (error != 0) {
            file.lastError = error;
            settle();
            return 1;
        }
        const bool ends = done == 0 || (static_cast<unsigned char>(c) <= kEndOfText &&
                                        (c == kLineFeed || c == kCarriageReturn || c == kEndOfText));
        if (ends) {
            file.lastError = 0;
            settle();
            if (done != 0 && c == kCarriageReturn) {
                // The byte after a CR ends the line, whatever it is.
                file.lastError = doskit::kernel::ReadByte(handle, c, done);
            } else if (done == 0 || c == kEndOfText) {
                atEnd = true;
            }
            return result;
        }
        if (kept < direct) {
            text[kept++] = c == 0 ? ' ' : c;
        } else if (kept < limit && result == 0) {
            settle();
            *this += c == 0 ? ' ' : c;
            if (length == kept && owned)
                result = 2;
            kept = length;
            direct = result == 0 ? roomUnderLimit() : 0;
        }
    }
}

INTEGER STRING::WriteCounted(DiskFile &file) const
{
    const uint8_t count[2] = {static_cast<uint8_t>(length & 0xFF),
                              static_cast<uint8_t>((length >> 8) & 0xFF)};
    if (!file.WriteExact(count, 2))
        return 1;
    if (text == nullptr) {
        const char terminator = 0;
        return file.WriteExact(&terminator, 1) ? 0 : 1;
    }
    // The characters and the terminator after them, in one write.
    return file.WriteExact(text, static_cast<uint16_t>(length + 1)) ? 0 : 1;
}

// Result 1 after the characters were read (a short or failed read, a stored
// terminator that is not zero, a zero byte among the characters) leaves the
// empty text, in a buffer that may have grown to the record's size.
INTEGER STRING::ReadCounted(DiskFile &file)
{
    uint8_t count[2];
    if (!file.ReadExact(count, 2))
        return 1;
    const uint16_t stored = static_cast<uint16_t>(count[0] | (count[1] << 8));
    if (stored & 0x8000)
        return 1;
    const INTEGER size = static_cast<INTEGER>(stored);
    if (capacity <= size) {
        SetLength(size);
        // Capacity, not length, says whether the record fits: a string
        // without a buffer keeps length 0 when it cannot grow.
        if (capacity <= size)
            return 2;
    }
    const uint16_t want = static_cast<uint16_t>(size + 1);
    uint16_t done;
    const bool whole = file.Read(text, want, done) == 0 && done == want;
    if (!whole || text[size] != 0 || static_cast<INTEGER>(strlen(text)) != size) {
        text[0] = 0;
        length = 0;
        return 1;
    }
    length = size;
    return 0;
}
