// Editing a STRING in place: inserting, deleting, cutting out, overwriting,
// setting the length, trimming, quoting, padding and upper-casing. Negative
// positions and counts never reach outside the buffer: Insert takes them as
// 0, the other operations leave the text as it is.
#include "DosString.h"

#include "platform/crt.h"

namespace {

// Bytes before the first zero of a buffer, at most capacity - 1.
int TerminatedLength(const char *buffer, int capacity)
{
    int n = 0;
    while (n < capacity - 1 && buffer[n] != 0)
        ++n;
    return n;
}

const char kQuote = '"';

// The most characters a text holds: its capacity is at most INT16_MAX.
const int kMaxLength = INT16_MAX - 1;

} // namespace

// The zero character is not inserted: a text holds no zero byte.
void STRING::Insert(INTEGER position, char c)
{
    if (c == 0)
        return;
    int at = position < 0 ? 0 : (position > length ? length : position);
    if (length + 1 >= capacity && !Grow(length + 2, text, length))
        return;
    memmove(text + at + 1, text + at, static_cast<size_t>(length - at) + 1);
    text[at] = c;
    ++length;
}

void STRING::Insert(INTEGER position, const STRING &s)
{
    int at = position < 0 ? 0 : (position > length ? length : position);
    int oldLength = length;
    int count = s.text == nullptr ? 0 : s.length;
    int newLength = oldLength + count;
    if (newLength >= capacity && !Grow(newLength + 1, text, length))
        return;
    if (count == 0)
        return;
    memmove(text + at + count, text + at, static_cast<size_t>(oldLength - at));
    if (&s == this) {
        // The source has moved apart: its head still lies before the gap and
        // its tail just after it.
        memmove(text + at, text, static_cast<size_t>(at));
        memmove(text + 2 * at, text + at + count, static_cast<size_t>(oldLength - at));
    } else {
        memcpy(text + at, s.text, static_cast<size_t>(count));
    }
    text[newLength] = 0;
    length = static_cast<INTEGER>(newLength);
}

void STRING::Delete(INTEGER position, INTEGER count)
{
    if (position < 0 || count <= 0 || position + count > length)
        return;
    memmove(text + position, text + position + count, static_cast<size_t>(length - position - count) + 1);
    length = static_cast<INTEGER>(length - count);
}

// Taken into the string itself, the piece becomes the whole text.
void STRING::Sub(INTEGER position, INTEGER count, STRING &out) const
{
    if (position < 0 || count < 0 || position + count > length)
        return;
    if (&out == this) {
        if (text == nullptr)
            return;
        memmove(text, text + position, static_cast<size_t>(count));
        text[count] = 0;
        out.length = count;
        return;
    }
    out.Clear();
    if (count > 0)
        out.Append(text + position, count);
}

// Zero bytes between the old end and a replacement that starts past it
// become blanks, so the text never holds a zero byte.
void STRING::Replace(STRING s, INTEGER position)
{
    int count = s.text == nullptr ? 0 : s.length;
    int end = position + count;
    if (position < 0 || end >= capacity)
        return;
    for (int i = length; i < position; ++i) {
        if (text[i] == 0)
            text[i] = ' ';
    }
    if (count > 0)
        memcpy(text + position, s.text, static_cast<size_t>(count));
    if (end > length) {
        text[end] = 0;
        length = static_cast<INTEGER>(end);
    }
}

void STRING::SetLength(INTEGER n)
{
    int newLength = n;
    int kept = 0;
    if (newLength < 0 || newLength >= capacity) {
        // Without a buffer the capacity is 0, and nothing is read.
        kept = TerminatedLength(text, capacity);
        if (newLength < 0)
            newLength = kept;
    }
    if (newLength >= capacity && !Grow(newLength + 1, text, kept))
        return;
    // With the terminator in place first, each strlen stops at the next zero
    // byte or at the new end; a run of zero bytes, such as fresh room after
    // growth, is blanked in one go.
    char *end = text + newLength;
    *end = 0;
    for (char *zero = text; (zero += strlen(zero)) != end;)
        while (zero != end && *zero == 0)
            *zero++ = ' ';
    length = static_cast<INTEGER>(newLength);
}

void STRING::Clear()
{
    if (text != nullptr)
        text[0] = 0;
    length = 0;
}

INTEGER STRING::TrimRight()
{
    if (text == nullptr)
        return 0;
    int end = length;
    while (end > 0 && IsBlankChar(text[end - 1]))
        --end;
    text[end] = 0;
    length = static_cast<INTEGER>(end);
    return length;
}

void STRING::Trim()
{
    if (text == nullptr)
        return;
    TrimRight();
    INTEGER leading = 0;
    while (leading < length && IsBlankChar(text[leading]))
        ++leading;
    Delete(0, leading);
}

void STRING::Quote()
{
    if (text == nullptr)
        return;
    if (text[0] != kQuote)
        Insert(0, kQuote);
    if (length == 0 || text[length - 1] != kQuote)
        *this += kQuote;
}

void STRING::Unquote()
{
    if (text == nullptr)
        return;
    if (text[0] == kQuote)
        Delete(0, 1);
    if (length > 0 && text[length - 1] == kQuote)
        Delete(static_cast<INTEGER>(length - 1), 1);
}

// One growth to the final size, then one move: the same text as inserting
// the blanks one at a time, without an allocation per blank. A string that
// cannot grow takes the blanks that fit; a field wider than a text can be
// fills a text of the most characters there are, as single insertions would.
void STRING::PadLeft(INTEGER width)
{
    if (length >= width)
        return;
    int wanted = width < kMaxLength ? width : kMaxLength;
    if (wanted >= capacity)
        Grow(wanted + 1, text, length);
    int target = wanted < capacity ? wanted : capacity - 1;
    int shift = target - length;
    if (shift <= 0)
        return;
    memmove(text + shift, text, static_cast<size_t>(length) + 1);
    memset(text, ' ', static_cast<size_t>(shift));
    length = static_cast<INTEGER>(target);
}

STRING &STRING::Upper()
{
    for (int i = 0; i < length; ++i) {
        text[i] = doskit::ascii::ToUpper(text[i]);
    }
    return *this;
}
