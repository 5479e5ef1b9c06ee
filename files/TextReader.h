// TextReader: the lines of a text file read in blocks, for a program that
// goes through a file line by line (a line counter, a filter) and would lose
// its time in STRING::ReadLine's one-byte reads.
//
// What it gives: each ReadLine gives exactly what STRING::ReadLine would give
// over the same bytes, call for call, with the same rules: a line ends at LF,
// or at CR together with the byte after it, whatever that byte is (so CR LF
// is one line end, and a lone CR takes the next character with it); Ctrl-Z
// or the end of the file ends the text and sets atEnd (which is never
// cleared); a zero byte comes back as a blank; at most `limit` characters are
// kept and the rest of the line is read and dropped. Results: 0; 1 when a
// read failed (the file's lastError holds DOS's error); 2 when the line's
// own buffer could not grow for a character (memory ran out), the rest of
// the line then read and dropped. A lent buffer that is full keeps what fits,
// as the limit would. After the end a call reads on, as ReadLine does.
//
// How: it reads the file from its pointer on with DiskFile::Read, a block of
// `blockSize` bytes at a time, and takes the lines out of the block. While it
// reads, the file's pointer is ahead of the lines given; Finish moves it back
// to just after the last line given, where the same ReadLine calls would
// have left it.
//
// Limits: until Finish, the file is read through this reader only (no other
// read, write or seek of its handle); one reader per open file. The block
// comes from the heap: without room for it, every ReadLine gives 1 with the
// file's lastError 8 (not enough memory). The destructor frees the block and
// leaves the file's pointer where the last block read left it.
#ifndef DOSKIT_FILES_TEXTREADER_H
#define DOSKIT_FILES_TEXTREADER_H

#include <stdint.h>

#include "files/DiskFile.h"
#include "strings/DosString.h"

namespace doskit {

class TextReader {
public:
    static const uint16_t kDefaultBlockSize = 4096;

    // blockSize 0 is taken as 1.
    explicit TextReader(DiskFile &file, uint16_t blockSize = kDefaultBlockSize);
    ~TextReader();
    TextReader(const TextReader &) = delete;
    TextReader &operator=(const TextReader &) = delete;

    // The next line into `line`, as line.ReadLine(file, limit, atEnd) gives it.
    INTEGER ReadLine(STRING &line, INTEGER limit, bool &atEnd);

    // Gives back the bytes read ahead: the file's pointer goes back to just
    // after the last line given. => 0, or the error of the move (also in the
    // file's lastError). The reader may go on reading afterwards.
    uint16_t Finish();

private:
    // Reads the next block. => false when the read failed; at the end of the
    // file the block holds nothing.
    bool Refill();
    // Adds the characters [from, to) to the line, under the limit.
    void Keep(STRING &line, const char *from, const char *to, bool sawZero, INTEGER limit, INTEGER &result);

    DiskFile &file_;
    char *block_;
    uint16_t size_;
    uint16_t next_ = 0;   // the first byte not yet given
    uint16_t held_ = 0;   // the bytes the block holds
};

} // namespace doskit

#endif
