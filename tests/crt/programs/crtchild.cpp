// A utility that ends in the way its first argument names, for the exit
// tests: they run it with its output and error going to one file and check
// its exit code and that file.
#include <doskit.h>

// The "assert" ending needs assert in every build.
#undef NDEBUG
#include <assert.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Small enough for the recursions below to overflow it.
DOSKIT_STACK_SIZE(4096);

namespace {

// Set by the "atexit" ending, the only one that shows what exit runs.
bool announce;

struct Noisy {
    const char *name;
    ~Noisy()
    {
        if (announce)
            printf("%s destroyed\n", name);
    }
};

Noisy global{"global"};

void First() { printf("first registered\n"); }
void Second() { printf("second registered\n"); }

__attribute__((destructor)) void DestructorFunction()
{
    // Runs after everything exit runs from main's side, output still open.
    if (announce)
        printf("destructor function\n");
}

// Recurses in frames of about 600 bytes that are written through; with
// allocate, each level also allocates.
int Recurse(int depth, bool allocate)
{
    volatile char frame[600];
    memset(const_cast<char *>(frame), depth, sizeof frame);
    if (allocate) {
        void *volatile block = malloc(8);  // kept: the compiler may drop free(malloc(n))
        free(block);
    }
    int below = depth > 0 ? Recurse(depth - 1, allocate) : 0;
    return below + frame[depth % 600];
}

// Takes every block the heap has, recurses, then checks that no block was
// written by the stack.
void FillHeapThenRecurse(int depth)
{
    struct Piece {
        Piece *next;
        unsigned char fill[60];
    };
    Piece *pieces = nullptr;
    int count = 0;
    for (Piece *p; (p = static_cast<Piece *>(malloc(sizeof(Piece)))) != nullptr; ++count) {
        p->next = pieces;
        memset(p->fill, count, sizeof p->fill);
        pieces = p;
    }
    Recurse(depth, false);
    bool intact = count > 0;
    // A stack that overflowed may have spoilt the links, even into a cycle:
    // the walk takes no more pieces than were made.
    for (Piece *p = pieces; p != nullptr && count > 0; p = p->next) {
        --count;
        for (unsigned char b : p->fill)
            intact = intact && b == static_cast<unsigned char>(count);
    }
    printf("%s\n", intact ? "intact" : "spoilt");
}

[[noreturn]] void ExitFromBelow(int code)
{
    printf("exiting");
    exit(code);
}

void EchoLines()
{
    char line[8];
    while (fgets(line, sizeof line, stdin) != nullptr)
        printf("[%s]", line);
    printf("%s\n", feof(stdin) ? "end" : "error");
}

// getchar, ungetc and fread on the same input.
void ReadPieces()
{
    int c = getchar();
    printf("%c", c);
    ungetc('u', stdin);
    char block[6] = {};
    size_t got = fread(block, 1, 5, stdin);
    printf("|%u:%s|", static_cast<unsigned>(got), block);
    got = fread(block, 2, 3, stdin);
    printf("%u|%d\n", static_cast<unsigned>(got), getchar());
}

} // namespace

int main(int argc, char **argv)
{
    const char *mode = argc > 1 ? argv[1] : "";
    int number = argc > 2 ? atoi(argv[2]) : 0;
    if (strcmp(mode, "return") == 0) {
        printf("returning\n");
        return number;
    }
    if (strcmp(mode, "exit") == 0)
        ExitFromBelow(number);
    if (strcmp(mode, "quick") == 0) {
        printf("lost");
        _Exit(number);
    }
    if (strcmp(mode, "atexit") == 0) {
        announce = true;
        atexit(First);
        static Noisy local{"local static"};
        atexit(Second);
        printf("main\n");
        exit(number);
    }
    if (strcmp(mode, "streams") == 0) {
        printf("1");
        fprintf(stderr, "2");
        putchar('3');
        fputs("4", stderr);
        puts("5");
        fputc('6', stderr);
        return 0;
    }
    if (strcmp(mode, "lines") == 0) {
        for (int i = 0; i < number; ++i)
            printf("line %d\n", i);
        return 0;
    }
    if (strcmp(mode, "echo") == 0)
        EchoLines();
    if (strcmp(mode, "pieces") == 0)
        ReadPieces();
    if (strcmp(mode, "prompt") == 0) {
        printf("name? ");
        getchar();
        _Exit(0);
    }
    if (strcmp(mode, "env") == 0) {
        for (int i = 2; i < argc; ++i) {
            const char *value = getenv(argv[i]);
            printf("%s%s%s\n", argv[i], value != nullptr ? "=" : " unset", value != nullptr ? value : "");
        }
    }
    if (strcmp(mode, "abort") == 0) {
        printf("before ");
        abort();
    }
    if (strcmp(mode, "assert") == 0)
        assert(argc == 99);
    if (strcmp(mode, "recurse") == 0 || strcmp(mode, "allocate") == 0) {
        printf("depth %d\n", number);
        int sum = Recurse(number, mode[0] == 'a');
        printf("back %d\n", sum > 0);
    }
    if (strcmp(mode, "full") == 0)
        FillHeapThenRecurse(number);
    if (strcmp(mode, "perror") == 0) {
        errno = ERANGE;
        perror("reading");
        perror("");
        errno = EINVAL;
        perror(nullptr);
        errno = 9999;
        perror("odd");
    }
    if (strcmp(mode, "fall") == 0)
        printf("fell off");
}
