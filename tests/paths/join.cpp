// Joining paths: AppendPath, LastComponent, the Merge forms, ChangeExtension.
#include <gtest/gtest.h>

#include "paths/PathName.h"
#include "platform/crt.h"
#include "support/FailingAllocator.h"

// A backslash goes between path and piece unless the path is empty or already ends in a backslash,
// a slash or a colon. Only the path's end decides: a piece that starts with a backslash gives two
// in a row, and an empty piece still leaves the path with a trailing backslash.
TEST(PathJoin, AppendPath)
{
    struct Case {
        const char *path;
        const char *piece;
        const char *expected;
    } cases[] = {
        {R"(C:\DIR)", "FILE", R"(C:\DIR\FILE)"},  {R"(C:\DIR\)", "FILE", R"(C:\DIR\FILE)"},
        {"C:", "FILE", "C:FILE"},                 {"", "FILE", "FILE"},
        {R"(C:\DIR)", "", R"(C:\DIR\)"},          {"A/B", "C", R"(A/B\C)"},
        {"A/", "B", "A/B"},                       {R"(C:\DIR)", R"(\SUB)", R"(C:\DIR\\SUB)"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        SCOPED_TRACE(c.piece);
        PathName path(c.path);
        PathName &result = path.AppendPath(PathName(c.piece));
        // The result is the path itself, not a copy, so calls can be chained.
        EXPECT_EQ(&path, &result);
        EXPECT_STREQ(c.expected, path.Text());
        // Capacity counts the terminating null: C:FILE has 6 characters and gives 7.
        EXPECT_EQ(static_cast<INTEGER>(strlen(c.expected) + 1), path.Capacity()) << "exact growth";
    }
}

TEST(PathJoin, AppendPathToSmallLentStorageKeepsWhatFits)
{
    char storage[8];
    // Seven characters fit beside the null. C:\DIR takes six and the backslash the seventh, so
    // nothing of FILE is kept.
    PathName path(7, storage);
    path = "C:\\DIR";
    path.AppendPath(PathName("FILE"));
    EXPECT_STREQ("C:\\DIR\\", path.Text());
    path.AppendPath(PathName("X"));  // full: nothing more fits
    EXPECT_STREQ("C:\\DIR\\", path.Text());
}

// A path and piece longer together than a string can be: the backslash and
// the piece's start fit, but when the backslash cannot get its room the
// piece must not follow the path without it.
TEST(PathJoin, AppendPathOutOfMemoryNeverDropsTheBackslash)
{
    // With INTEGER ending at 32767, 32000 + 1 + 1000 = 33001 characters cannot all be held.
    const INTEGER kPathLength = 32000;
    PathName piece("");
    piece.SetLength(1000);
    // The first pass fails every allocation after the given number of successes; the second fails
    // just one and lets later ones through. The second is the harder case: growth for the
    // backslash can fail while growth for the piece then succeeds.
    for (int once = 0; once < 2; ++once) {
        for (int succeedFirst = 0; succeedFirst < 2; ++succeedFirst) {
            SCOPED_TRACE(testing::Message() << (once ? "only allocation " : "allocations from ") << succeedFirst
                                            << " failing");
            PathName path("");
            // The long path gets its memory before the failing guard starts.
            path.SetLength(kPathLength);
            if (once) {
                doskit_test::FailingOneAllocation failing(succeedFirst);
                path.AppendPath(piece);
            } else {
                doskit_test::FailingAllocations failing(succeedFirst);
                path.AppendPath(piece);
            }
            // A path that did not grow is acceptable. If it did grow, the first new character, at
            // index 32000, has to be the backslash.
            if (path.Length() > kPathLength) {
                EXPECT_EQ('\\', path[kPathLength]);
            }
        }
    }
}

TEST(PathJoin, AppendPathOfItself)
{
    PathName path("A");
    path.AppendPath(path);
    EXPECT_STREQ(R"(A\A)", path.Text());
}

TEST(PathJoin, LastComponent)
{
    struct Case {
        const char *path;
        const char *component;
    } cases[] = {
        {R"(C:\DIR\FILE.TXT)", "FILE.TXT"}, {R"(C:\DIR\)", R"(DIR\)"}, {R"(C:\)", R"(\)"},
        {"C:", "C:"},                       {"A/B.C/D", "D"},          {"", ""},
        {"FILE", "FILE"},                   {"A:B:", "B:"},            {R"(\)", R"(\)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        PathName component("old", 255);
        PathName(c.path).LastComponent(component);
        EXPECT_STREQ(c.component, component.Text());
    }
    PathName path(R"(C:\DIR\FILE)");
    // The component lies inside the text being replaced, so it has to move to the front without
    // being overwritten first.
    path.LastComponent(path);
    EXPECT_STREQ("FILE", path.Text());
}

// The drive is joined as it stands, so C: and DIR give C:DIR, a path relative to that drive. A
// backslash is added between directory and name where needed. The extension gets a dot only if it
// has none: TXT and .TXT give the same ending, an empty one adds nothing, and a lone dot stays.
TEST(PathJoin, MergeForms)
{
    struct Case {
        const char *drive;      // null: a form without a drive
        const char *directory;
        const char *name;
        const char *extension;  // null: a form without an extension
        const char *expected;
    } cases[] = {
        {"C:", R"(\DIR)", "FILE", "TXT", R"(C:\DIR\FILE.TXT)"},
        {"C:", "", "FILE", ".TXT", "C:FILE.TXT"},
        {"", "", "FILE", "", "FILE"},
        {"C:", R"(\DIR\)", "FILE", nullptr, R"(C:\DIR\FILE)"},
        {"C:", R"(\DIR)", "", nullptr, R"(C:\DIR\)"},
        {"C:", "DIR", "*.*", nullptr, R"(C:DIR\*.*)"},
        {nullptr, R"(C:\DIR)", "*.*", nullptr, R"(C:\DIR\*.*)"},
        {nullptr, "", "FILE", nullptr, "FILE"},
        {nullptr, R"(\DIR\)", "FILE", "BAK", R"(\DIR\FILE.BAK)"},
        {nullptr, "C:", "FILE", ".", "C:FILE."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        PathName path("previous text", 255);
        // All four parts are made for every row, so a path has to accept a null pointer here. The
        // nulls then choose the form to call, and a part made from null is not passed on.
        const PathName drive(c.drive), directory(c.directory), name(c.name), extension(c.extension);
        PathName *result;
        if (c.drive != nullptr && c.extension != nullptr)
            result = &path.Merge(drive, directory, name, extension);
        else if (c.drive != nullptr)
            result = &path.Merge(drive, directory, name);
        else if (c.extension != nullptr)
            result = &path.MergeWithExtension(directory, name, extension);
        else
            result = &path.Merge(directory, name);
        EXPECT_EQ(&path, result);
        EXPECT_STREQ(c.expected, path.Text());
    }
}

TEST(PathJoin, MergeIntoSmallLentStorageKeepsTheLeadingCharacters)
{
    char storage[9];
    // Eight characters fit, so C:\LONGDIR\FILE.TXT is cut within the directory, and neither name
    // nor extension may follow the cut.
    PathName path(8, storage);
    path = "OLD";
    path.Merge(PathName("C:"), PathName(R"(\LONGDIR)"), PathName("FILE"), PathName("TXT"));
    EXPECT_STREQ(R"(C:\LONGD)", path.Text());
}

// A merge that cannot get room for the whole path keeps its leading
// characters, as many as the path then holds, and never appends a later part
// after one it had to cut: that would name some other file.
TEST(PathJoin, MergeOutOfMemoryGivesTheWholePathOrItsBeginning)
{
    const char *const whole = R"(C:\SUB\DEEPER\FILE.TXT)";
    // The parts are made before allocations start to fail, so only the merged path can run short.
    const PathName drive("C:"), directory(R"(\SUB\DEEPER\)"), name("FILE"), extension(".TXT");
    for (int once = 0; once < 2; ++once) {
        for (int succeedFirst = 0; succeedFirst < 4; ++succeedFirst) {
            SCOPED_TRACE(testing::Message() << (once ? "only allocation " : "allocations from ") << succeedFirst
                                            << " failing");
            // Too little room for the 22 characters of the whole path, so the merge has to ask for
            // memory.
            PathName path(10);
            if (once) {
                doskit_test::FailingOneAllocation failing(succeedFirst);
                path.Merge(drive, directory, name, extension);
            } else {
                doskit_test::FailingAllocations failing(succeedFirst);
                path.Merge(drive, directory, name, extension);
            }
            // Even after a failed growth the path must still have text to read.
            ASSERT_TRUE(path.Text() != nullptr);
            INTEGER length = path.Length();
            // Comparing only the path's own length accepts any beginning of the whole path, but
            // not one with a part missing in the middle.
            EXPECT_EQ(0, strncmp(whole, path.Text(), static_cast<size_t>(length))) << path.Text();
            // A shorter result must fill its room: with the null counted, length equals capacity -
            // 1. Stopping early with room to spare fails here.
            if (length != static_cast<INTEGER>(strlen(whole))) {
                EXPECT_EQ(path.Capacity() - 1, length) << path.Text();
            }
        }
    }
}

TEST(PathJoin, MergeWithThePathAsAPart)
{
    PathName path(R"(C:\DIR)");
    path.Merge(path, PathName("FILE"));
    EXPECT_STREQ(R"(C:\DIR\FILE)", path.Text());
    path = "X";
    // The same path is both name and extension. Both must be read as X before the drive and
    // directory replace the text, which gives C:\X.X.
    path.Merge(PathName("C:"), PathName(R"(\)"), path, path);
    EXPECT_STREQ(R"(C:\X.X)", path.Text());
}

TEST(PathJoin, ChangeExtension)
{
    struct Case {
        const char *path;
        const char *extension;
        bool replace;
        const char *expected;
        bool hadExtension;
    } cases[] = {
        {"FILE.TXT", "BAK", false, "FILE.TXT", true},
        {"FILE.TXT", "BAK", true, "FILE.BAK", true},
        {"FILE", "BAK", false, "FILE.BAK", false},
        {"FILE.TXT", "", true, "FILE", true},
        {"FILE.HTML", ".BAK", true, "FILE.HTML.BAK", false},
        {"FILE.", "C", true, "FILE.C", true},
        {R"(DIR.X\FILE)", "TXT", false, R"(DIR.X\FILE.TXT)", false},
        {"", "TXT", false, ".TXT", false},
        {".PROFILE", "", false, ".PROFILE", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        SCOPED_TRACE(c.extension);
        PathName path(c.path);
        // The result tells whether there was an extension before the call, not whether the path
        // changed: the first row returns true and leaves FILE.TXT as it was.
        EXPECT_EQ(c.hadExtension, path.ChangeExtension(PathName(c.extension), c.replace));
        EXPECT_STREQ(c.expected, path.Text());
    }
}

// As with Merge: short of memory, the path keeps the start of its new text
// and never gets the extension without the dot before it.
TEST(PathJoin, ChangeExtensionOutOfMemoryGivesTheWholePathOrItsBeginning)
{
    const PathName extension("BAK");
    for (int once = 0; once < 2; ++once) {
        for (int succeedFirst = 0; succeedFirst < 3; ++succeedFirst) {
            SCOPED_TRACE(testing::Message() << (once ? "only allocation " : "allocations from ") << succeedFirst
                                            << " failing");
            // Made from the text alone, the path has no spare room, so adding .BAK needs memory.
            PathName path("FILE");
            if (once) {
                doskit_test::FailingOneAllocation failing(succeedFirst);
                path.ChangeExtension(extension, false);
            } else {
                doskit_test::FailingAllocations failing(succeedFirst);
                path.ChangeExtension(extension, false);
            }
            ASSERT_TRUE(path.Text() != nullptr);
            // FILE alone passes, as does any longer beginning of FILE.BAK. FILEBAK differs at the
            // fifth character and fails.
            EXPECT_EQ(0, strncmp("FILE.BAK", path.Text(), static_cast<size_t>(path.Length()))) << path.Text();
        }
    }
}

TEST(PathJoin, ChangeExtensionNeedsNoMemoryWhenThePathHasRoom)
{
    PathName path("FILE.TXT", 255);
    const PathName extension("BAK");
    // Declared outside the guarded block so that the checks run once memory is available again;
    // gtest itself allocates when it reports a failure.
    bool had;
    {
        doskit_test::FailingAllocations noMemory;
        had = path.ChangeExtension(extension, true);
    }
    EXPECT_TRUE(had);
    EXPECT_STREQ("FILE.BAK", path.Text());
}
