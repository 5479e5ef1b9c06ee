#include "files/TextReader.h"

#include "kernel/DosCalls.h"
#include "platform/DosContract.h"
#include "platform/crt.h"

#include <new>

namespace doskit {

namespace {

const unsigned char kCarriageReturn = 0x0D;
const unsigned char kLineFeed = 0x0A;
const unsigned char kEndOfText = 0x1A;

// A machine word of bytes: 8 on the host, 4 in real mode.
typedef unsigned long Word;
const Word kOnes = ~Word(0) / 0xFF;   // 0x0101...

// Whether any byte of the word is below 0x1B, as every byte that ends a
// line and the zero byte are (exact for the question whether any is).
inline bool HasLowByte(Word word)
{
    return ((word - kOnes * (kEndOfText + 1)) & ~word & kOnes * 0x80) != 0;
}

// The first byte from `at` on that is below 0x1B, or `end`: a word at a time
// while no byte of it is.
const char *NextLowByte(const char *at, const char *end)
{
    for (;;) {
        while (end - at >= static_cast<long>(sizeof(Word))) {
            Word word;
            __builtin_memcpy(&word, at, sizeof word);
            if (HasLowByte(word))
                break;
            at += sizeof word;
        }
        for (const char *stop = end - at > static_cast<long>(sizeof(Word)) ? at + sizeof(Word) : end; at < stop;
             ++at)
            if (static_cast<unsigned char>(*at) <= kEndOfText)
                return at;
        if (at == end)
            return end;
    }
}

} // namespace

TextReader::TextReader(DiskFile &file, uint16_t blockSize)
    : file_(file), size_(blockSize == 0 ? 1 : blockSize)
{
    block_ = new (std::nothrow) char[size_];
}

TextReader::~TextReader()
{
    delete[] block_;
}

bool TextReader::Refill()
{
    next_ = held_ = 0;
    uint16_t done = 0;
    if (file_.Read(block_, size_, done) != 0)
        return false;
    held_ = done;
    return true;
}

// What fits goes into the buffer in one copy, after one growth to the size
// ReadLine's exact growth would reach; what still does not fit (the growth
// failed) is appended a character at a time, as ReadLine appends it.
void TextReader::Keep(STRING &line, const char *from, const char *to, bool sawZero, INTEGER limit,
                      INTEGER &result)
{
    int have = line.length;
    int wanted = static_cast<int>(to - from);
    if (result != 0 || wanted > limit - have)
        wanted = result != 0 ? 0 : limit - have;
    if (wanted <= 0)
        return;
    if (have + wanted >= line.capacity)
        line.Grow(have + wanted + 1, line.text, have);
    const int room = line.capacity - 1 - have;
    const int direct = wanted < room ? wanted : (room > 0 ? room : 0);
    if (direct > 0) {
        char *into = line.text + have;
        memcpy(into, from, static_cast<size_t>(direct));
        if (sawZero)
            for (int i = 0; i < direct; ++i)
                if (into[i] == 0)
                    into[i] = ' ';
        have += direct;
        line.text[have] = 0;
        line.length = static_cast<INTEGER>(have);
    }
    if (!line.owned)
        return;   // a lent buffer never grows: the rest is dropped
    for (int i = direct; i < wanted; ++i) {
        const INTEGER before = line.length;
        line += from[i] == 0 ? ' ' : from[i];
        if (line.length == before) {
            result = 2;
            return;
        }
    }
}

INTEGER TextReader::ReadLine(STRING &line, INTEGER limit, bool &atEnd)
{
    line.Clear();
    if (block_ == nullptr) {
        file_.lastError = kNotEnoughMemory;
        return 1;
    }
    INTEGER result = 0;
    for (;;) {
        if (next_ == held_) {
            if (!Refill())
                return 1;
            if (held_ == 0) {
                atEnd = true;
                return result;
            }
        }
        const char *from = block_ + next_;
        const char *end = block_ + held_;
        const char *at = from;
        bool sawZero = false;
        for (;;) {
            at = NextLowByte(at, end);
            if (at == end)
                break;
            const unsigned char c = static_cast<unsigned char>(*at);
            if (c == kLineFeed || c == kCarriageReturn || c == kEndOfText)
                break;
            if (c == 0)
                sawZero = true;
            ++at;
        }
        Keep(line, from, at, sawZero, limit, result);
        next_ = static_cast<uint16_t>(at - block_);
        if (at == end)
            continue;   // the line goes on in the next block
        const unsigned char ending = static_cast<unsigned char>(*at);
        ++next_;
        if (ending == kLineFeed)
            return result;
        if (ending == kEndOfText) {
            atEnd = true;
            return result;
        }
        // CR: the byte after it goes with it, whatever it is. ReadLine passes
        // over a failed read of that byte, and so does this.
        if (next_ == held_ && !Refill())
            return result;
        if (next_ < held_)
            ++next_;
        return result;
    }
}

uint16_t TextReader::Finish()
{
    const uint16_t ahead = static_cast<uint16_t>(held_ - next_);
    if (ahead == 0)
        return 0;
    file_.lastError = DosChgFilePtr(file_.handle, -static_cast<int32_t>(ahead), kSeekFromCurrent, nullptr);
    if (file_.lastError == 0)
        next_ = held_ = 0;
    return file_.lastError;
}

} // namespace doskit
