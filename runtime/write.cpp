// Writing to a stream: the buffering, the text mode and the calls that
// write characters and blocks.
#include "stream.h"

#include "platform/realmode/Interrupt.h"
#include "stack.h"

namespace rt {
namespace {

bool PutByte(FILE *stream, char c)
{
    // The buffer is emptied only when another byte needs room, so it may stay exactly full between
    // calls. When the flush fails, c is not stored.
    if (stream->count == stream->size && !Flush(stream))
        return false;
    stream->buffer[stream->count++] = c;
    return true;
}

// A device (the console, a printer) gets stdout line by line, a file or a
// pipe in blocks: IOCTL 4400h sets bit 7 of DX for a device.
void DecideBuffering(FILE *stream)
{
    doskit::dos::Registers r = doskit::dos::Dos({0x4400, stream->handle, 0, 0, 0, 0});
    if (!r.carry && (r.dx & 0x80u) != 0)
        stream->flags |= kLineBuffered;
    // Set even when DOS refuses the query, so a stream is asked about once; after a refusal it is
    // written in blocks.
    stream->flags |= kBufferingKnown;
}

} // namespace

bool Flush(FILE *stream)
{
    CheckStack();
    uint16_t count = stream->count;
    // Emptied before the write, so text that DOS refuses is dropped rather than sent again, and
    // the next call finds room.
    stream->count = 0;
    if (count == 0)
        return true;
    doskit::dos::Registers r = doskit::dos::WriteHandle(stream->handle, stream->buffer, count);
    // DOS reports a full disk without carry, by a count in AX smaller than asked.
    if (r.carry || r.ax != count) {
        stream->flags |= kError | kFailedInCall;
        return false;
    }
    return true;
}

bool BeginWriting(FILE *stream)
{
    stream->flags &= static_cast<uint16_t>(~(kFailedInCall | kNewLineInCall));
    if ((stream->flags & kCanWrite) == 0) {
        stream->flags |= kError;
        return false;
    }
    if ((stream->flags & kBufferingKnown) == 0)
        DecideBuffering(stream);
    if ((stream->flags & kUnbuffered) != 0 && FlushStandardOutput)
        FlushStandardOutput();
    return true;
}

void PutText(FILE *stream, const char *text, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (text[i] == '\n') {
            stream->flags |= kNewLineInCall;
            // The LF itself follows below: "a\n" takes three bytes, and a CR already before the LF
            // in the text goes out too, giving CR CR LF.
            if (!PutByte(stream, '\r'))
                return;
        }
        if (!PutByte(stream, text[i]))
            return;
    }
}

void PutFormatted(void *stream, const char *text, size_t count) { PutText(static_cast<FILE *>(stream), text, count); }

bool EndWriting(FILE *stream)
{
    // Flush's result can be ignored here: a failure sets kFailedInCall, which also still holds a
    // failure from a flush in the middle of the text.
    if ((stream->flags & kUnbuffered) != 0 ||
        ((stream->flags & kLineBuffered) != 0 && (stream->flags & kNewLineInCall) != 0))
        Flush(stream);
    return (stream->flags & kFailedInCall) == 0;
}

} // namespace rt

extern "C" {

int fputc(int c, FILE *stream)
{
    if (!rt::BeginWriting(stream))
        return EOF;
    char byte = static_cast<char>(c);
    rt::PutText(stream, &byte, 1);
    // As an unsigned char, the byte FFh returns 255 and cannot be taken for EOF.
    return rt::EndWriting(stream) ? static_cast<unsigned char>(byte) : EOF;
}

int putc(int c, FILE *stream) { return fputc(c, stream); }

int fputs(const char *text, FILE *stream)
{
    if (!rt::BeginWriting(stream))
        return EOF;
    size_t length = 0;
    while (text[length] != 0)
        ++length;
    rt::PutText(stream, text, length);
    return rt::EndWriting(stream) ? 0 : EOF;
}

size_t fwrite(const void *data, size_t size, size_t count, FILE *stream)
{
    size_t total;
    if (size == 0 || count == 0 || __builtin_mul_overflow(size, count, &total))
        return 0;
    if (!rt::BeginWriting(stream))
        return 0;
    rt::PutText(stream, static_cast<const char *>(data), total);
    // All or nothing: after a failure the result is 0 even when earlier blocks reached DOS.
    return rt::EndWriting(stream) ? count : 0;
}

int fflush(FILE *stream)
{
    if (stream == nullptr) {
        if (rt::FlushStandardOutput)
            rt::FlushStandardOutput();
        return 0;
    }
    // In a stream only for reading, count is the bytes read in, which Flush would write out and
    // forget.
    if ((stream->flags & rt::kCanWrite) == 0)
        return 0;
    return rt::Flush(stream) ? 0 : EOF;
}

int ferror(FILE *stream) { return (stream->flags & rt::kError) != 0; }

int feof(FILE *stream) { return (stream->flags & rt::kEnd) != 0; }

void clearerr(FILE *stream) { stream->flags &= static_cast<uint16_t>(~(rt::kError | rt::kEnd)); }

} // extern "C"
