// Exits 0 when the installed library's STRING works.
#include <doskit.h>

int main()
{
    STRING text("dos", 10);
    text += STRING("kit");
    return (text == "DOSKIT" && text.Length() == 6 && text.Capacity() == 11) ? 0 : 1;
}
