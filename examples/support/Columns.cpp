/*
 * Writes texts to a stream piece by piece, padding them with blanks to a column's width.
 */
#include "Columns.h"

#include <string.h>

namespace {

// A count of zero or less writes nothing, so a text wider than its column needs no special case.
void PutBlanks(int count, FILE *stream)
{
    for (; count > 0; --count)
        fputc(' ', stream);
}

} // namespace

void PutRight(const char *text, int width, FILE *stream)
{
    PutBlanks(width - static_cast<int>(strlen(text)), stream);
    fputs(text, stream);
}

void PutLeft(const char *text, int width, FILE *stream)
{
    fputs(text, stream);
    PutBlanks(width - static_cast<int>(strlen(text)), stream);
}

void PutLine(const char *a, const char *b, const char *c, FILE *stream)
{
    fputs(a, stream);
    fputs(b, stream);
    fputs(c, stream);
    fputc('\n', stream);
}
