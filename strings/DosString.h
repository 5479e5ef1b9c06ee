// STRING: a counted, zero-terminated text with a capacity, over a buffer that
// is its own (allocated and grown exactly) or lent by the caller.
#ifndef DOSKIT_STRINGS_DOSSTRING_H
#define DOSKIT_STRINGS_DOSSTRING_H

#include <stdint.h>

#include "platform/Ascii.h"
#include "strings/DecimalDigits.h"

typedef int16_t INTEGER;

class DiskFile;
namespace doskit {
class TextReader;
}

// No operation prints, throws or reports an error other than through its
// result. When an operation must grow the text and cannot (the buffer is
// lent, memory ran out, or more than 32766 characters), it leaves the string
// as it was unless its comment says otherwise; a caller that must know
// compares Length() before and after. Growth is exact (no spare room):
// appending one character at a time to a full string costs an allocation and
// a copy per character, so a string built that way is made with its room.
class STRING {
public:
    // Construction. A failed allocation leaves the string without a buffer
    // (Text() null, capacity 0, length 0), which every operation accepts.
    explicit STRING(INTEGER capacity);              // empty, room for capacity characters
    // A capacity outside INTEGER's range gives no buffer, as a failed allocation does.
    explicit STRING(int capacity)
        : STRING(capacity >= INT16_MIN && capacity <= INT16_MAX ? static_cast<INTEGER>(capacity) : INTEGER(-1)) {}
    STRING(const char *text);                       // a copy with exactly its room; null is ""
    STRING(const char *text, INTEGER capacity);     // a copy with room for max(capacity, length)
    // Over the caller's buffer of capacity + 1 bytes, which must outlive the
    // string: empty, not owned, never freed or grown.
    STRING(INTEGER capacity, char *buffer);
    STRING(const STRING &other);                    // other's text and capacity, owned
    explicit STRING(bool value);                    // "True" or "False"
    ~STRING();                                      // frees an owned buffer

    INTEGER Length() const { return length; }
    INTEGER Capacity() const { return capacity; }   // bytes, the terminator included
    bool Owned() const { return owned; }            // false for a lent buffer
    // The zero-terminated text, null without a buffer. A caller may write
    // within the capacity and then call SetLength(-1).
    char *Text() { return text; }
    const char *Text() const { return text; }
    // The byte at a position; not checked: 0 to Capacity() - 1 lie in the buffer.
    char &operator[](INTEGER position) { return text[position]; }
    const char &operator[](INTEGER position) const { return text[position]; }

    // Assignment grows the buffer when needed, never shrinks it; when it
    // cannot grow, the target keeps its old text. A null text is "".
    STRING &operator=(const STRING &other);
    STRING &operator=(const char *text);
    // Appends; when it cannot grow, the characters that fit are appended.
    STRING &operator+=(const STRING &other);
    // Appends one character; dropped when it cannot grow, and for '\0'.
    STRING &operator+=(char c);

    // Inserts at position (past the end: appended; below 0: at 0). '\0' is
    // not inserted.
    void Insert(INTEGER position, char c);
    void Insert(INTEGER position, const STRING &s);
    // Removes count characters from position; nothing when they do not all exist.
    void Delete(INTEGER position, INTEGER count);
    // out := the count characters from position ("hello".Sub(1, 3) => "ell");
    // out is not touched when they do not all exist. out may be the string.
    void Sub(INTEGER position, INTEGER count, STRING &out) const;
    // Overwrites from position with s, lengthening the text if it reaches
    // past the end; never grows: nothing when position + s's length does not
    // fit below the capacity.
    void Replace(STRING s, INTEGER position);
    // Cuts or lengthens the text to n characters, growing when needed; on
    // lengthening, zero bytes up to the new end become blanks. n < 0 takes
    // the length from the first zero byte, after a write through Text().
    void SetLength(INTEGER n);
    void Clear();                      // "" ; buffer and capacity stay
    INTEGER TrimRight();               // drops trailing blanks and tabs => the new length
    void Trim();                       // drops blanks and tabs at both ends
    void Quote();                      // adds a '"' at each end that lacks one
    void Unquote();                    // removes a '"' from each end that has one
    // Inserts blanks at the front until the text is width characters long;
    // stops where it cannot grow.
    void PadLeft(INTEGER width);
    STRING &Upper();                   // a-z to A-Z; other bytes stay

    // The first position at or after from where sub (case counts) or c
    // stands, or -1. An empty sub and '\0' are never found.
    INTEGER Find(const STRING &sub, INTEGER from = 0) const;
    INTEGER Find(char c, INTEGER from = 0) const;
    // '?' is any one character, '*' the whole rest of the text (A*X matches
    // ABC); every other character must be equal, case counting.
    bool Matches(const char *pattern) const;
    // Equal texts, ignoring the case of A-Z; no buffer equals "".
    bool operator==(const STRING &other) const;
    bool operator==(const char *other) const;
    bool IsBlank() const;              // only blanks and tabs, or empty, or no buffer
    // A letter or '_', then letters, digits, '_' and blanks; false when empty.
    bool IsIdentifier() const;

    // A new copy of the text that the caller frees with operator delete;
    // null when out of memory.
    char *Duplicate() const;
    void CopyTo(char *buffer) const;  // the text and its terminator: buffer holds length + 1 bytes

    // Letters are A-Z, a-z and the bytes from 0x80; blanks are space and tab.
    static bool IsLetter(char c)
    {
        return doskit::ascii::IsLetter(c) || static_cast<unsigned char>(c) >= 0x80;
    }
    static bool IsDigit(char c) { return doskit::ascii::IsDigit(c); }
    static bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }
    // Only blanks and tabs from position from on (true when none is left).
    static bool IsBlankFrom(const char *text, INTEGER from);
    static bool IsBlankText(const char *text);
    static bool IsIdentifierText(const char *text);
    // Negative, 0 or positive as a sorts before, with or after b, byte by
    // byte as unsigned values; NoCase folds a-z to A-Z first. Null is "".
    static INTEGER Compare(const char *a, const char *b);
    static INTEGER CompareNoCase(const char *a, const char *b);
    static STRING &TrueString();      // the library's "True", capacity 5
    static STRING &FalseString();     // the library's "False", capacity 6

    // Conversions. The formatters replace the text and never grow it: what
    // does not fit in the capacity is dropped and the result is false.
    // width > 0 right-aligns in width characters, filled with blanks (base
    // 10 without zeroFill) or '0' (zeroFill, and every other base, the sign
    // after the fill: "000-42"); width < 0 left-aligns with blanks after.
    // base 2 to 16 (digits 0-9, A-F); another base gives false and "".
    bool FromUnsigned(uint16_t value, INTEGER width, INTEGER base, bool zeroFill);
    bool FromInteger(INTEGER value, INTEGER width, INTEGER base, bool zeroFill);
    bool FromNumber(uint16_t magnitude, INTEGER width, bool negative, INTEGER base, bool zeroFill);
    bool FromLong(int32_t value, INTEGER width, INTEGER base, bool zeroFill);
    // value rounded to decimals places, with the separator of DecimalPoint
    // (written also for 0 decimals: "-3."); blank-filled to width. false and
    // "" for an infinite or NaN value or negative decimals.
    bool FromReal(double value, INTEGER width, INTEGER decimals);
    STRING &FromBoolean(bool value);  // "True" or "False"
    // The readers read the whole text => true when it held a number in
    // range; blanks and tabs may follow it. ToUnsigned skips anything
    // before the first digit and leaves in out the digits read when it gives
    // false. ToInteger, ToLong and ToReal allow spaces, '+' and '-' before
    // the digits and nothing else, and leave out unwritten when they give
    // false (0 when the text has no digit). ToReal reads digits and one
    // DecimalPoint, no exponent.
    bool ToUnsigned(uint16_t &out) const;
    bool ToInteger(INTEGER &out) const;
    bool ToLong(int32_t &out) const;
    bool ToReal(double &out) const;
    // "True" or "False" in any case, nothing around them; else false, out unwritten.
    bool ToBoolean(bool &out) const;
    // Seven base-32 digits (0-9, A-V), leading zeros included: 32 => "0000010".
    STRING &FromBase32(uint32_t value);
    // Adds one to the text read as base 32: "9" => "A", "V" => "00", "" => "0";
    // a character that is not a digit counts as V.
    STRING &NextBase32();
    // Appends c when it fits without growing; else drops it and sets ok false.
    void AppendIfRoom(char c, bool &ok);
    // Makes the separator of FromReal and ToReal '.'; until then
    // DecimalPoint() gives '\0' and they use '.'.
    static void SetDecimalPoint();
    static char DecimalPoint();

    // Strings in files, through an open DiskFile; its lastError holds the
    // result of the last read or write. Results: 0 success, 1 failure, 2 no room.
    // The text as it is; an empty string writes nothing and gives 0.
    INTEGER WriteText(DiskFile &file) const;
    // The text and CR LF.
    INTEGER WriteLine(DiskFile &file) const;
    // Reads one line into the string, without its line end (LF or CR LF;
    // the byte after a CR is dropped, whatever it is), keeping at most limit
    // characters: the rest of a longer line is read and dropped, so the next
    // call starts on the next line. atEnd is only ever set, never cleared
    // (the caller sets it false first): a line ended by the end of the file
    // or a Ctrl-Z comes with atEnd true and its characters, so a last line
    // without a line end is not lost, and after a last line with its line
    // end one more call gives "" with atEnd true. => 0, or 1 when a read
    // failed (the string keeps the characters read), or 2 when memory ran
    // out below the limit: the line keeps the characters before it and the
    // file stands after the line. The string grows one character at a time,
    // which for long lines costs a copy per character and, in a .COM, leaves
    // the heap in pieces (a line then reaches about a third of the free
    // heap): a caller expecting long lines makes the string with its room
    // first, STRING line(limit).
    INTEGER ReadLine(DiskFile &file, INTEGER limit, bool &atEnd);
    // A counted record: the length in 2 bytes (little-endian), the
    // characters and the terminator.
    INTEGER WriteCounted(DiskFile &file) const;
    // Reads a counted record, growing the string to its length. 1 when the
    // length cannot be read or is negative (the string unchanged), or the
    // rest of the record is short or not well formed: a terminator that is
    // not zero, a zero byte among the characters (the string then ""). 2
    // when the string cannot hold it (unchanged, the file after the length).
    INTEGER ReadCounted(DiskFile &file);

protected:
    // Takes a block's characters into a line in one copy, as ReadLine would
    // take them one at a time.
    friend class doskit::TextReader;

    char *text;
    INTEGER capacity;
    INTEGER length;
    bool owned;

private:
    // Capacities are computed in int so that sums never wrap; what does not
    // fit an INTEGER is refused like an allocation that fails.
    void Allocate(int newCapacity);
    bool Grow(int newCapacity, const char *keep, int keepLength);
    void Assign(const char *source, int sourceLength);
    void Append(const char *source, int sourceLength);
    void AppendCharacter(char c);
    bool WriteNumber(uint32_t magnitude, INTEGER width, bool negative, INTEGER base, bool zeroFill);
    bool WriteDecimal(uint32_t magnitude, bool negative);
    bool WriteLaidOut(uint32_t magnitude, INTEGER width, bool negative, INTEGER base, bool zeroFill);
};

// The common case, no field: sign and decimal digits straight into place.
// => false, changing nothing, when they do not fit. The sign is written in
// any case: the first digit stands over it when the number is not negative.
inline bool STRING::WriteDecimal(uint32_t magnitude, bool negative)
{
    const unsigned size = doskit::decimal::Count(magnitude) + (negative ? 1u : 0u);
    if (static_cast<int>(size) >= capacity)
        return false;
    char *const end = text + size;
    text[0] = '-';
    *end = 0;
    length = static_cast<INTEGER>(size);
    doskit::decimal::WriteBackwards(magnitude, end);
    return true;
}

// Base 10 without a field is written in the caller; every other layout, and
// a number that does not fit, is laid out by the library. -2147483648 is
// written whole, its magnitude taken as unsigned 32-bit.
inline bool STRING::FromLong(int32_t value, INTEGER width, INTEGER base, bool zeroFill)
{
    const bool negative = value < 0;
    const uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    return (base == 10 && width == 0 && WriteDecimal(magnitude, negative)) ||
           WriteLaidOut(magnitude, width, negative, base, zeroFill);
}

STRING operator+(const STRING &a, const STRING &b);
STRING operator+(const STRING &a, char c);

#endif
