// The demo: STRING at work on the words of the command line, or on a sample
// line when there are none. Each word is read as a number, a real, a
// wildcard pattern or a name, and written back in another form.
#include <doskit.h>

#include "runtime/crt.h"

namespace {

const char kSample[] = "  readme.txt  c*  ?dit.exe  3.14159  -42  boot_drive  ";
const char *const kFiles[] = {"COMMAND.COM", "EDIT.EXE", "README.TXT"};

void Describe(const STRING &word)
{
    INTEGER number = 0;
    double real = 0.0;
    if (word.ToInteger(number)) {
        STRING hex(8);
        hex.FromInteger(number, 0, 16, false);
        printf("  %-12s integer %d, in hex %s\n", word.Text(), number, hex.Text());
    } else if (word.ToReal(real)) {
        STRING fixed(20);
        fixed.FromReal(real, 10, 2);
        printf("  %-12s real, two decimals in a field of 10: [%s]\n", word.Text(), fixed.Text());
    } else if (word.Find('*', 0) >= 0 || word.Find('?', 0) >= 0) {
        printf("  %-12s pattern, matches:", word.Text());
        STRING upper(word);
        upper.Upper();
        for (const char *file : kFiles) {
            if (STRING(file).Matches(upper.Text()))
                printf(" %s", file);
        }
        printf("\n");
    } else {
        STRING shown(word);
        shown.Quote();
        printf("  %-12s %s, quoted %s\n", word.Text(), word.IsIdentifier() ? "identifier" : "text",
               shown.Text());
    }
}

} // namespace

int main(int argc, char **argv)
{
    STRING::SetDecimalPoint();

    // The line is built in a buffer on the stack: it never allocates and
    // keeps what fits.
    char buffer[81];
    STRING line(80, buffer);
    if (argc < 2)
        line = kSample;
    for (int i = 1; i < argc; ++i) {
        line += STRING(argv[i]);
        line += ' ';
    }
    line.Trim();
    printf("line \"%s\", %d of %d characters\n", line.Text(), line.Length(), line.Capacity() - 1);

    STRING word(line.Length());
    for (INTEGER start = 0; start < line.Length();) {
        INTEGER end = line.Find(' ', start);
        if (end < 0)
            end = line.Length();
        line.Sub(start, static_cast<INTEGER>(end - start), word);
        if (!word.IsBlank())
            Describe(word);
        start = static_cast<INTEGER>(end + 1);
    }

    STRING counter(8);
    counter.FromBase32(1022);
    printf("base 32 from 1022:");
    for (int i = 0; i < 4; ++i, counter.NextBase32())
        printf(" %s", counter.Text());
    printf("\n");
    return 0;
}
