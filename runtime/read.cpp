// Reading a stream in text mode: CR LF comes as "\n", and Ctrl-Z ends the
// input as DOS's own text tools take it. Before each read from DOS, stdout
// is flushed, so that a prompt is seen before the program waits.
#include "platform/realmode/Interrupt.h"
#include "stream.h"

namespace {

const int kControlZ = 0x1A;

// Fills an empty buffer from DOS: false at the end of the input or on an error.
bool Fill(FILE *stream)
{
    if (stream->next < stream->count)
        return true;
    if ((stream->flags & rt::kEnd) != 0)
        return false;
    if (rt::FlushStandardOutput)
        rt::FlushStandardOutput();
    doskit::dos::Registers r = doskit::dos::ReadHandle(stream->handle, stream->buffer, stream->size);
    stream->next = 0;
    stream->count = r.carry ? 0 : r.ax;
    if (r.carry)
        stream->flags |= rt::kError;
    else if (r.ax == 0)
        stream->flags |= rt::kEnd;
    return stream->count != 0;
}

} // namespace

extern "C" {

int fgetc(FILE *stream)
{
    if ((stream->flags & rt::kCanRead) == 0) {
        stream->flags |= rt::kError;
        return EOF;
    }
    if (stream->pushedBack != EOF) {
        int c = stream->pushedBack;
        stream->pushedBack = EOF;
        return c;
    }
    if (!Fill(stream))
        return EOF;
    int c = static_cast<unsigned char>(stream->buffer[stream->next++]);
    if (c == kControlZ) {
        // The rest is never read: the end stays until clearerr.
        stream->next = stream->count;
        stream->flags |= rt::kEnd;
        return EOF;
    }
    if (c == '\r' && Fill(stream) && stream->buffer[stream->next] == '\n') {
        ++stream->next;
        return '\n';
    }
    return c;
}

int getc(FILE *stream) { return fgetc(stream); }

int ungetc(int c, FILE *stream)
{
    if (c == EOF || stream->pushedBack != EOF || (stream->flags & rt::kCanRead) == 0)
        return EOF;
    stream->pushedBack = static_cast<unsigned char>(c);
    stream->flags &= static_cast<uint16_t>(~rt::kEnd);
    return stream->pushedBack;
}

char *fgets(char *buffer, int size, FILE *stream)
{
    if (size <= 0)
        return nullptr;
    int length = 0;
    while (length + 1 < size) {
        int c = fgetc(stream);
        if (c == EOF)
            break;
        buffer[length++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    if (length == 0 && size > 1)
        return nullptr;
    buffer[length] = 0;
    return buffer;
}

size_t fread(void *data, size_t size, size_t count, FILE *stream)
{
    size_t total;
    if (size == 0 || count == 0 || __builtin_mul_overflow(size, count, &total))
        return 0;
    unsigned char *out = static_cast<unsigned char *>(data);
    size_t got = 0;
    for (int c; got < total && (c = fgetc(stream)) != EOF;)
        out[got++] = static_cast<unsigned char>(c);
    return got / size;
}

} // extern "C"
