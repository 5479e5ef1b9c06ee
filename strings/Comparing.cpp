// Comparing texts: byte for byte, or with ASCII letters folded; STRING equality ignores case.
#include "DosString.h"

namespace {

unsigned char FoldUpper(unsigned char c)
{
    return static_cast<unsigned char>(doskit::ascii::ToUpper(static_cast<char>(c)));
}

// Folding to upper case changes where the characters between Z and a sort: "_" against "a" gives
// 95 - 97 = -2 unfolded, but 95 - 65 = 30 folded.
template <bool fold> INTEGER CompareTexts(const char *a, const char *b)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(a == nullptr ? "" : a);
    const unsigned char *q = reinterpret_cast<const unsigned char *>(b == nullptr ? "" : b);
    for (;; ++p, ++q) {
        unsigned char x = fold ? FoldUpper(*p) : *p;
        unsigned char y = fold ? FoldUpper(*q) : *q;
        // Two zero bytes end both texts at once; a shorter text ends by differing: "ab" against
        // "abc" gives 0 - 99 = -99. Unsigned bytes keep the difference within -255 to 255, which
        // INTEGER holds.
        if (x != y || x == 0)
            return static_cast<INTEGER>(x - y);
    }
}

} // namespace

INTEGER STRING::Compare(const char *a, const char *b) { return CompareTexts<false>(a, b); }

INTEGER STRING::CompareNoCase(const char *a, const char *b) { return CompareTexts<true>(a, b); }

bool STRING::operator==(const STRING &other) const { return CompareNoCase(text, other.text) == 0; }

bool STRING::operator==(const char *other) const { return CompareNoCase(text, other) == 0; }

bool STRING::IsBlank() const { return text == nullptr || IsBlankText(text); }

bool STRING::IsIdentifier() const { return text != nullptr && IsIdentifierText(text); }
