// What the printf engine's integer and floating-point halves share: one
// parsed conversion, a buffered writer that counts, and a decoded number.
#ifndef DOSKIT_RUNTIME_FORMAT_PARTS_H
#define DOSKIT_RUNTIME_FORMAT_PARTS_H

#include <stdint.h>

#include "format.h"

namespace rt {

struct FormatSpec {
    int width = 0;
    int precision = -1;  // -1: none given
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zero = false;
    char conversion = 0;
};

class FormatWriter {
public:
    FormatWriter(FormatOutput output, void *context) : output_(output), context_(context) {}

    void Put(char c);
    void Text(const char *text, int length);
    void Repeat(char c, int times);
    // Writes what precedes a field's body of bodyLength characters: blanks
    // when it is right-aligned, the prefix (a sign, "0x"), and zeros when
    // zeroFill asks for them. => the blanks owed after the body.
    int OpenField(const FormatSpec &spec, const char *prefix, int bodyLength, bool zeroFill);
    void Flush();
    int Count() const { return count_; }

private:
    FormatOutput output_;
    void *context_;
    char buffer_[32];
    int used_ = 0;
    int count_ = 0;
};

// A number as value = mantissa * 2^exponent; mantissaBits is the width of
// its format's mantissa (53 for a double, 64 for a long double).
struct FloatingValue {
    enum Kind { kFinite, kInfinite, kNotANumber };
    Kind kind;
    bool negative;
    uint64_t mantissa;
    int exponent;
    int mantissaBits;
};

// Writes value in base (up to 16) just before end, lowercase or upper.
// => the first digit.
char *DigitsOf(uint64_t value, unsigned base, bool upper, char *end);

// %f %F %e %E %g %G %a %A.
void FormatFloating(FormatWriter &writer, const FormatSpec &spec, const FloatingValue &value);

} // namespace rt

#endif
