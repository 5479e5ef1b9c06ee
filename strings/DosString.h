// STRING: a counted, zero-terminated text with a capacity, over a buffer that
// is its own (allocated and grown exactly) or lent by the caller.
#ifndef DOSKIT_STRINGS_DOSSTRING_H
#define DOSKIT_STRINGS_DOSSTRING_H

#include <stdint.h>

#include "platform/Ascii.h"

typedef int16_t INTEGER;

class DiskFile;

class STRING {
public:
    // Construction. A failed allocation leaves the string without a buffer.
    explicit STRING(INTEGER capacity);              // empty, capacity n + 1
    // A capacity outside INTEGER's range gives no buffer, as a failed allocation does.
    explicit STRING(int capacity)
        : STRING(capacity >= INT16_MIN && capacity <= INT16_MAX ? static_cast<INTEGER>(capacity) : INTEGER(-1)) {}
    STRING(const char *text);                       // copy, capacity length + 1
    STRING(const char *text, INTEGER capacity);     // capacity max(n, length) + 1
    STRING(INTEGER capacity, char *buffer);         // lent: buffer holds n + 1 bytes
    STRING(const STRING &other);                    // other's capacity, owned
    explicit STRING(bool value);                    // "True" or "False"
    ~STRING();

    INTEGER Length() const { return length; }
    INTEGER Capacity() const { return capacity; }   // bytes, the terminator included
    bool Owned() const { return owned; }
    char *Text() { return text; }
    const char *Text() const { return text; }
    char &operator[](INTEGER position) { return text[position]; }
    const char &operator[](INTEGER position) const { return text[position]; }

    STRING &operator=(const STRING &other);
    STRING &operator=(const char *text);
    STRING &operator+=(const STRING &other);
    STRING &operator+=(char c);

    void Insert(INTEGER position, char c);
    void Insert(INTEGER position, const STRING &s);
    void Delete(INTEGER position, INTEGER count);
    void Sub(INTEGER position, INTEGER count, STRING &out) const;
    void Replace(STRING s, INTEGER position);
    void SetLength(INTEGER n);
    void Clear();
    INTEGER TrimRight();
    void Trim();
    void Quote();
    void Unquote();
    void PadLeft(INTEGER width);
    STRING &Upper();

    INTEGER Find(const STRING &sub, INTEGER from = 0) const;
    INTEGER Find(char c, INTEGER from = 0) const;
    bool Matches(const char *pattern) const;
    bool operator==(const STRING &other) const;
    bool operator==(const char *other) const;
    bool IsBlank() const;
    bool IsIdentifier() const;

    char *Duplicate() const;          // caller frees with operator delete; null when out of memory
    void CopyTo(char *buffer) const;  // buffer holds length + 1 bytes

    // Letters are A-Z, a-z and the bytes from 0x80; blanks are space and tab.
    static bool IsLetter(char c)
    {
        return doskit::ascii::IsLetter(c) || static_cast<unsigned char>(c) >= 0x80;
    }
    static bool IsDigit(char c) { return doskit::ascii::IsDigit(c); }
    static bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }
    static bool IsBlankFrom(const char *text, INTEGER from);
    static bool IsBlankText(const char *text);
    static bool IsIdentifierText(const char *text);
    static INTEGER Compare(const char *a, const char *b);
    static INTEGER CompareNoCase(const char *a, const char *b);
    static STRING &TrueString();
    static STRING &FalseString();

    // Conversions: the formatters replace the text and report whether the
    // whole number fitted; the readers read the whole text.
    bool FromUnsigned(uint16_t value, INTEGER width, INTEGER base, bool zeroFill);
    bool FromInteger(INTEGER value, INTEGER width, INTEGER base, bool zeroFill);
    bool FromNumber(uint16_t magnitude, INTEGER width, bool negative, INTEGER base, bool zeroFill);
    bool FromLong(int32_t value, INTEGER width, INTEGER base, bool zeroFill);
    bool FromReal(double value, INTEGER width, INTEGER decimals);
    STRING &FromBoolean(bool value);
    bool ToUnsigned(uint16_t &out) const;
    bool ToInteger(INTEGER &out) const;
    bool ToLong(int32_t &out) const;
    bool ToReal(double &out) const;
    bool ToBoolean(bool &out) const;
    STRING &FromBase32(uint32_t value);
    STRING &NextBase32();
    void AppendIfRoom(char c, bool &ok);
    static void SetDecimalPoint();
    static char DecimalPoint();

    // Strings in files: result codes 0 success, 1 failure, 2 no room.
    INTEGER WriteText(DiskFile &file) const;
    INTEGER WriteLine(DiskFile &file) const;
    // One line, at most limit characters kept; the rest of the line is read
    // and dropped. 2 when memory ran out for a character below the limit: the
    // line then keeps the characters before it and the file stands after the
    // line. The string grows one character at a time, which for long lines
    // costs a copy per character and, in a .COM, leaves the heap in pieces (a
    // line then reaches about a third of the free heap): a caller expecting
    // long lines makes the string with its room first, STRING line(limit).
    INTEGER ReadLine(DiskFile &file, INTEGER limit, bool &atEnd);
    INTEGER WriteCounted(DiskFile &file) const;
    INTEGER ReadCounted(DiskFile &file);

protected:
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

STRING operator+(const STRING &a, const STRING &b);
STRING operator+(const STRING &a, char c);

#endif
