// errno and the texts of its numbers.
#include <errno.h>
#include <stdio.h>
#include <string.h>

namespace {

// "Unknown error N", as the host's C library names a number it does not know.
char *UnknownError(int error)
{
    static char text[32] = "Unknown error ";
    const size_t start = sizeof "Unknown error " - 1;
    char digits[12];
    int count = 0;
    unsigned magnitude = error < 0 ? 0u - static_cast<unsigned>(error) : static_cast<unsigned>(error);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    size_t at = start;
    if (error < 0)
        text[at++] = '-';
    while (count > 0)
        text[at++] = digits[--count];
    text[at] = 0;
    return text;
}

} // namespace

extern "C" {

int errno;

char *strerror(int error)
{
    switch (error) {
    case 0:
        return const_cast<char *>("Success");
    case ENOMEM:
        return const_cast<char *>("Cannot allocate memory");
    case EINVAL:
        return const_cast<char *>("Invalid argument");
    case EDOM:
        return const_cast<char *>("Numerical argument out of domain");
    case ERANGE:
        return const_cast<char *>("Numerical result out of range");
    case EILSEQ:
        return const_cast<char *>("Invalid or incomplete multibyte or wide character");
    default:
        return UnknownError(error);
    }
}

void perror(const char *text)
{
    // The error's text is taken first: writing may change errno.
    const char *message = strerror(errno);
    if (text != nullptr && *text != 0) {
        fputs(text, stderr);
        fputs(": ", stderr);
    }
    fputs(message, stderr);
    fputc('\n', stderr);
}

} // extern "C"
