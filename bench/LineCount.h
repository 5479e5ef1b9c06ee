// Counting the lines a line reader gives, by the rules of STRING::ReadLine:
// a last line without a line end is a line, and the call that only finds the
// end is not. Shared by the host and the real-mode benchmarks.
#ifndef DOSKIT_BENCH_LINECOUNT_H
#define DOSKIT_BENCH_LINECOUNT_H

#include "doskit.h"

// read(line, atEnd) reads the next line => its result (0 when it read one).
// => the lines read, or -1 when a read failed.
template <class Read> long CountLines(Read read)
{
    STRING line(static_cast<INTEGER>(255));
    long lines = 0;
    bool atEnd = false;
    for (;;) {
        if (read(line, atEnd) != 0)
            return -1;
        if (atEnd && line.Length() == 0)
            break;
        ++lines;
        if (atEnd)
            break;
    }
    return lines;
}

#endif
