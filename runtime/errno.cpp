// errno and the texts of its numbers.
#include <errno.h>
#include <string.h>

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
        return const_cast<char *>("Unknown error");
    }
}

} // extern "C"
