// STRING storage: construction, exact growth, assignment, joining and copying out.
#include "DosString.h"

#include <new>

#include "platform/crt.h"

namespace {

// The largest capacity an INTEGER can express: a text holds at most 32766 characters.
const int kMaxCapacity = INT16_MAX;

// Length of a zero-terminated text, null counting as empty. A text too long
// for a STRING gives kMaxCapacity, which every caller refuses like a failed
// allocation.
int TextLength(const char *t)
{
    if (t == nullptr)
        return 0;
    size_t n = strlen(t);
    return n < static_cast<size_t>(kMaxCapacity) ? static_cast<int>(n) : kMaxCapacity;
}

} // namespace

void STRING::Allocate(int newCapacity)
{
    text = nullptr;
    capacity = 0;
    length = 0;
    owned = true;
    if (newCapacity <= 0 || newCapacity > kMaxCapacity)
        return;
    text = new (std::nothrow) char[newCapacity];
    if (text == nullptr)
        return;
    memset(text, 0, static_cast<size_t>(newCapacity));
    capacity = static_cast<INTEGER>(newCapacity);
}

// Fresh storage past the kept text is cleared, so lengthening with SetLength
// after growth shows blanks and never bytes left over by the allocator.
bool STRING::Grow(int newCapacity, const char *keep, int keepLength)
{
    if (!owned || newCapacity <= 0 || newCapacity > kMaxCapacity || keepLength >= newCapacity)
        return false;
    char *fresh = new (std::nothrow) char[newCapacity];
    if (fresh == nullptr)
        return false;
    if (keepLength > 0)
        memcpy(fresh, keep, static_cast<size_t>(keepLength));
    memset(fresh + keepLength, 0, static_cast<size_t>(newCapacity - keepLength));
    delete[] text;
    text = fresh;
    capacity = static_cast<INTEGER>(newCapacity);
    return true;
}

STRING::STRING(INTEGER n) { Allocate(n + 1); }

STRING::STRING(const char *t)
{
    int n = TextLength(t);
    Allocate(n + 1);
    if (text != nullptr)
        Assign(t, n);
}

STRING::STRING(const char *t, INTEGER n)
{
    int tLength = TextLength(t);
    Allocate(tLength < n ? n + 1 : tLength + 1);
    if (text != nullptr)
        Assign(t, tLength);
}

// An unusable lent buffer (null, or a size outside 1..32767 bytes) gives a
// string without a buffer that never allocates one: nothing is written to it.
STRING::STRING(INTEGER n, char *buffer) : text(nullptr), capacity(0), length(0), owned(false)
{
    int bytes = n + 1;
    if (buffer == nullptr || bytes <= 0 || bytes > kMaxCapacity)
        return;
    text = buffer;
    capacity = static_cast<INTEGER>(bytes);
    text[0] = 0;
}

STRING::STRING(const STRING &other)
{
    Allocate(other.text == nullptr ? 0 : other.capacity);
    if (text != nullptr)
        Assign(other.text, other.length);
}

STRING::STRING(bool value) : STRING(value ? TrueString() : FalseString()) {}

STRING::~STRING()
{
    if (owned)
        delete[] text;
}

// Copies sourceLength characters and a terminator; grows when they do not fit
// and leaves the string unchanged when it cannot grow. The source may lie in
// the string's own buffer.
void STRING::Assign(const char *source, int sourceLength)
{
    if (sourceLength < capacity) {
        if (text == nullptr)
            return;
        if (sourceLength > 0)
            memmove(text, source, static_cast<size_t>(sourceLength));
        text[sourceLength] = 0;
        length = static_cast<INTEGER>(sourceLength);
    } else if (Grow(sourceLength + 1, source, sourceLength)) {
        length = static_cast<INTEGER>(sourceLength);
    }
}

// Appends sourceLength characters, or as many as fit when the string cannot
// grow. The source may lie in the string's own buffer.
void STRING::Append(const char *source, int sourceLength)
{
    int end = length + sourceLength;
    if (end >= capacity) {
        uintptr_t offset = reinterpret_cast<uintptr_t>(source) - reinterpret_cast<uintptr_t>(text);
        bool inside = text != nullptr && offset < static_cast<uintptr_t>(capacity);
        if (Grow(end + 1, text, length)) {
            if (inside)
                source = text + offset;
        } else {
            end = capacity - 1;
        }
    }
    if (text == nullptr || end <= length)
        return;
    memmove(text + length, source, static_cast<size_t>(end - length));
    text[end] = 0;
    length = static_cast<INTEGER>(end);
}

// Kept out of operator+= (char), whose common case is then a few stores.
__attribute__((noinline)) void STRING::AppendCharacter(char c) { Append(&c, 1); }

STRING &STRING::operator=(const STRING &other)
{
    if (this != &other)
        Assign(other.text, other.text == nullptr ? 0 : other.length);
    return *this;
}

STRING &STRING::operator=(const char *t)
{
    Assign(t, TextLength(t));
    return *this;
}

STRING &STRING::operator+=(const STRING &other)
{
    Append(other.text, other.text == nullptr ? 0 : other.length);
    return *this;
}

// The zero character is dropped: a text holds no zero byte.
STRING &STRING::operator+=(char c)
{
    int at = length;
    if (c != 0 && at + 1 < capacity) {
        char *buffer = text;
        buffer[at] = c;
        buffer[at + 1] = 0;
        length = static_cast<INTEGER>(at + 1);
    } else if (c != 0) {
        AppendCharacter(c);
    }
    return *this;
}

// The joined text gets its room at once; past 32766 characters it keeps what
// fits. When that room cannot be had the result has no buffer: appending the
// right operand to nothing would give a text that is no beginning of the join.
STRING operator+(const STRING &a, const STRING &b)
{
    int sum = a.Length() + b.Length();
    STRING joined(a.Text(), static_cast<INTEGER>(sum < INT16_MAX ? sum : INT16_MAX - 1));
    if (joined.Text() != nullptr)
        joined += b;
    return joined;
}

STRING operator+(const STRING &a, char c)
{
    int sum = a.Length() + 1;
    STRING joined(a.Text(), static_cast<INTEGER>(sum < INT16_MAX ? sum : INT16_MAX - 1));
    if (joined.Text() != nullptr)
        joined += c;
    return joined;
}

char *STRING::Duplicate() const
{
    // The caller frees the block with operator delete, so it comes from operator new.
    char *copy = static_cast<char *>(::operator new(static_cast<size_t>(length + 1), std::nothrow));
    if (copy == nullptr)
        return nullptr;
    if (length > 0)
        memcpy(copy, text, static_cast<size_t>(length));
    copy[length] = 0;
    return copy;
}

void STRING::CopyTo(char *buffer) const
{
    if (buffer == nullptr || text == nullptr)
        return;
    // The buffer may overlap the string's own.
    memmove(buffer, text, static_cast<size_t>(length) + 1);
}

// "True" and "False" live in static buffers lent to their STRINGs, so they
// exist whatever the state of the heap and are never freed.
STRING &STRING::TrueString()
{
    static char buffer[5];
    static STRING value(4, buffer);
    static bool made = (value = "True", true);
    static_cast<void>(made);
    return value;
}

STRING &STRING::FalseString()
{
    static char buffer[6];
    static STRING value(5, buffer);
    static bool made = (value = "False", true);
    static_cast<void>(made);
    return value;
}
