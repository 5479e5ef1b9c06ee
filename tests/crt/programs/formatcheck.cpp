// Must not compile: printf's argument does not match its conversion.
#include <stdio.h>

int main()
{
    printf("%d\n", "not a number");
}
