// A path that is also an output or a piece of its own operation, when no
// memory is left: the operation still reads the path as it was, and a path
// too long to copy is left alone rather than cut or emptied.
#include <gtest/gtest.h>

#include "paths/PathName.h"
#include "platform/crt.h"
#include "support/FailingAllocator.h"

namespace {

// An operand over storage of its own, so that making it needs no memory.
struct Piece {
    char storage[16];
    PathName path;
    explicit Piece(const char *text) : path(15, storage) { path = text; }
};

struct Case {
    const char *operation;
    const char *path;
    void (*run)(PathName &path, PathName &other);
    const char *expectedPath;
    const char *expectedOther;  // the other output, where there is one
};

const Case kCases[] = {
    {"Merge(path, name)", R"(C:\DIR)", [](PathName &p, PathName &) { p.Merge(p, Piece("FILE").path); },
     R"(C:\DIR\FILE)", "old"},
    {"Merge(drive, dir, name, path)", "TXT",
     [](PathName &p, PathName &) { p.Merge(Piece("C:").path, Piece(R"(\D)").path, Piece("F").path, p); },
     R"(C:\D\F.TXT)", "old"},
    {"ChangeExtension(path)", "A.TXT", [](PathName &p, PathName &) { p.ChangeExtension(p, true); },
     "A.A.TXT", "old"},
    {"AppendPath(path)", "A", [](PathName &p, PathName &) { p.AppendPath(p); }, R"(A\A)", "old"},
    {"LastComponent(path)", R"(C:\DIR\FILE)", [](PathName &p, PathName &) { p.LastComponent(p); },
     "FILE", "old"},
    {"Abbreviate(path)", R"(C:\ABCDEFGHIJ\K.TXT)", [](PathName &p, PathName &) { p.Abbreviate(p, 14); },
     R"(C:\...XT)", "old"},
    {"Split(directory, path)", R"(C:\DIR\F.TXT)", [](PathName &p, PathName &o) { p.Split(o, p); },
     "F.TXT", R"(C:\DIR\)"},
    {"Name(path)", R"(C:\DIR\F.TXT)", [](PathName &p, PathName &) { p.Name(p); }, "F.TXT", "old"},
    {"Extension(path)", R"(C:\DIR\F.TXT)", [](PathName &p, PathName &) { p.Extension(p); }, ".TXT",
     "old"},
};

} // namespace

TEST(PathAlias, ThePathAsItsOwnOperandNeedsNoMemory)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.operation);
        PathName path(c.path, 255);
        PathName other("old", 255);
        {
            doskit_test::FailingAllocations none;
            c.run(path, other);
        }
        EXPECT_STREQ(c.expectedPath, path.Text());
        EXPECT_STREQ(c.expectedOther, other.Text());
    }
}

TEST(PathAlias, ALongPathThatCannotBeCopiedIsLeftAlone)
{
    // 300 characters, more than a path's usual room, so its copy needs memory.
    char text[301];
    memset(text, 'A', 296);
    memcpy(text + 296, ".TXT", 5);
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.operation);
        PathName path(text, 400);
        PathName other("old", 255);
        {
            doskit_test::FailingAllocations none;
            c.run(path, other);
        }
        EXPECT_STREQ(text, path.Text());
        EXPECT_STREQ("old", other.Text());
    }
}
