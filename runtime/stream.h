// What a stdio stream holds, and the steps every call that writes or reads
// one takes. Text mode: "\n" goes out as CR LF; CR LF comes in as "\n".
#ifndef DOSKIT_RUNTIME_STREAM_H
#define DOSKIT_RUNTIME_STREAM_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

struct __rt_file {
    uint16_t handle;
    uint16_t flags;   // rt::StreamFlag
    uint16_t size;    // of the buffer
    uint16_t count;   // bytes in the buffer: waiting to go out, or read in
    uint16_t next;    // reading: the next byte of the buffer to give
    int16_t pushedBack;  // the character ungetc gave back, or EOF
    char *buffer;
};

namespace rt {

enum StreamFlag : uint16_t {
    kCanRead = 1u << 0,
    kCanWrite = 1u << 1,
    kLineBuffered = 1u << 2,   // flushed after a call that wrote "\n"
    kUnbuffered = 1u << 3,     // flushed after every call
    kBufferingKnown = 1u << 4, // else decided at the first write
    kError = 1u << 5,
    kEnd = 1u << 6,
    kFailedInCall = 1u << 7,   // a write of the current call failed
    kNewLineInCall = 1u << 8,
};

// Readies a stream for one call's output: false when it cannot be written.
// Writing to an unbuffered stream (stderr) flushes stdout first.
bool BeginWriting(FILE *stream);
// Puts text into the stream's buffer, writing it out as the buffer fills.
void PutText(FILE *stream, const char *text, size_t count);
// The FormatOutput of the printf family: PutText on the stream in context.
void PutFormatted(void *stream, const char *text, size_t count);
// Ends the call: flushes as the stream's buffering asks; false when a write
// of the call failed.
bool EndWriting(FILE *stream);
// Writes out what the stream holds; false when DOS did not take it all.
bool Flush(FILE *stream);

// Flushes stdout; null when the program never uses stdout, so that exit and
// stderr need not pull it in.
void FlushStandardOutput() __attribute__((weak));

} // namespace rt

#endif
