// The demo, until the string operations land: the character classes.
#include <doskit.h>

#include "runtime/crt.h"

int main()
{
    const char sample[] = "A1 b\t\xE9";
    for (const char *p = sample; *p != 0; ++p)
        printf("0x%02X letter=%d digit=%d blank=%d\n", static_cast<unsigned char>(*p),
               STRING::IsLetter(*p), STRING::IsDigit(*p), STRING::IsBlankChar(*p));
    return 0;
}
