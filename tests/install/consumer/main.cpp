// A small utility built against an installed doskit, the same source for both
// targets; each of its commands shows one thing a test of a utility needs.
//   consumer                 exits 0 when the library's STRING works
//   consumer echo WORD...    writes its arguments on standard output
//   consumer error TEXT      writes TEXT on standard error and exits 2
//   consumer exit N          exits with N
//   consumer count PATTERN   writes how many files match PATTERN
//   consumer make FILE       creates FILE, which must not exist yet
//   consumer cat             copies standard input to standard output
//   consumer hang            never ends
#include <doskit.h>

namespace {

void Write(HFILE handle, const char *text)
{
    uint16_t length = 0;
    while (text[length] != 0)
        ++length;
    uint16_t written = 0;
    DosWrite(handle, text, length, &written);
}

bool Same(const char *a, const char *b)
{
    while (*a != 0 && *a == *b)
        ++a, ++b;
    return *a == *b;
}

int Number(const char *text)
{
    int value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10 + (*text - '0');
    return value;
}

void WriteNumber(HFILE handle, unsigned value)
{
    char digits[8];
    char *p = digits + sizeof digits - 1;
    *p = 0;
    do {
        *--p = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    Write(handle, p);
}

int CountFiles(const char *pattern)
{
    DirSearch search(STRING(pattern), 0);
    DirEntry entry;
    unsigned count = 0;
    for (bool found = search.FindFirst(entry, false); found; found = search.FindNext(entry))
        ++count;
    WriteNumber(1, count);
    Write(1, "\r\n");
    return 0;
}

int MakeFile(const char *name)
{
    HFILE handle = 0;
    uint16_t action = 0;
    if (DosOpen(name, &handle, &action, 0, 0, doskit::kCreateNew, doskit::kAccessWrite, 0) != 0) {
        Write(2, "cannot create the file\r\n");
        return 1;
    }
    DosClose(handle);
    return 0;
}

int CopyInput()
{
    char buffer[128];
    uint16_t count = 0;
    while (DosRead(0, buffer, sizeof buffer, &count) == 0 && count != 0) {
        uint16_t written = 0;
        DosWrite(1, buffer, count, &written);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        STRING text("dos", 10);
        text += STRING("kit");
        return (text == "DOSKIT" && text.Length() == 6 && text.Capacity() == 11) ? 0 : 1;
    }
    const char *command = argv[1];
    if (Same(command, "echo")) {
        for (int i = 2; i < argc; ++i) {
            Write(1, argv[i]);
            Write(1, i + 1 < argc ? " " : "");
        }
        Write(1, "\r\n");
        return 0;
    }
    if (Same(command, "error") && argc == 3) {
        Write(2, argv[2]);
        Write(2, "\r\n");
        return 2;
    }
    if (Same(command, "exit") && argc == 3)
        return Number(argv[2]);
    if (Same(command, "count") && argc == 3)
        return CountFiles(argv[2]);
    if (Same(command, "make") && argc == 3)
        return MakeFile(argv[2]);
    if (Same(command, "cat"))
        return CopyInput();
    if (Same(command, "hang"))
        for (volatile bool forever = true; forever;) {
        }
    Write(2, "unknown command\r\n");
    return 1;
}
