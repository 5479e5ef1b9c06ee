// Names as DOS reads them: blanks at the end of a name or an extension are
// padding, and bytes 80h-FFh are characters of the code page (437 here),
// upper-cased through DOS's case map.
#include <gtest/gtest.h>

#include "kernel/DosCalls.h"
#include "support/ScratchFiles.h"
#include "support/Target.h"
#include "ScratchDir.h"

namespace {

class CharsTest : public ScratchDir {
public:
    CharsTest() : ScratchDir("C:\\K_CHARS") {}
};

// The names a search gives, joined by '/' ('/' is in no DOS name) in the
// order of the search; closes it.
void Found(const char *pattern, uint16_t attribute, char *names, size_t room)
{
    names[0] = 0;
    FILEFINDBUF found = {};
    HDIR handle = -1;
    uint16_t count = 1;
    size_t length = 0;
    for (uint16_t result = DosFindFirst(pattern, &handle, attribute, &found, sizeof found, &count, 0); result == 0;
         result = DosFindNext(handle, &found, sizeof found, &count)) {
        size_t name = strlen(found.achName);
        if (found.achName[0] == '.' || length + name + 2 > room)
            continue;
        if (length > 0)
            names[length++] = '/';
        strcpy(names + length, found.achName);
        length += name;
    }
    DosFindClose(handle);
}

// Whether two '/'-joined lists hold the same names, in any order.
bool SameNames(const char *expected, const char *names)
{
    size_t count = 0;
    for (const char *at = expected; *at != 0; ++count) {
        const char *end = strchr(at, '/');
        size_t length = end != nullptr ? static_cast<size_t>(end - at) : strlen(at);
        bool listed = false;
        for (const char *in = names; *in != 0 && !listed;) {
            const char *stop = strchr(in, '/');
            size_t word = stop != nullptr ? static_cast<size_t>(stop - in) : strlen(in);
            listed = word == length && strncmp(in, at, length) == 0;
            in += stop != nullptr ? word + 1 : word;
        }
        if (!listed)
            return false;
        at += end != nullptr ? length + 1 : length;
    }
    size_t found = *names != 0;
    for (const char *in = names; *in != 0; ++in)
        found += *in == '/';
    return found == count;
}

TEST_F(CharsTest, BlanksAtTheEndOfANameOrExtensionArePadding)
{
    ASSERT_EQ(0, doskit_test::WriteFile(At("PAD .TXT"), "pad"));
    ASSERT_EQ(0, doskit_test::WriteFile(At("NOEXT  "), "noext"));
    ASSERT_EQ(0, doskit_test::MakeDir(At("SUB ")));
    ASSERT_EQ(0, doskit_test::WriteFile(At("SUB \\IN.TX "), "in"));
    char names[64];
    Found(At("*.*"), 0x10, names, sizeof names);
    EXPECT_TRUE(SameNames("PAD.TXT/NOEXT/SUB", names)) << names;
    struct Case {
        const char *spelling;
        const char *name; // as a search gives it
        const char *content;
    };
    const Case cases[] = {
        {"PAD.TXT", "PAD.TXT", "pad"},      {"PAD   .TXT", "PAD.TXT", "pad"}, {"PAD.TXT  ", "PAD.TXT", "pad"},
        {"PAD .TXT ", "PAD.TXT", "pad"},    {"NOEXT", "NOEXT", "noext"},      {"NOEXT   ", "NOEXT", "noext"},
        {"SUB\\IN.TX", "IN.TX", "in"},      {"SUB  \\IN.TX  ", "IN.TX", "in"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.spelling);
        EXPECT_TRUE(doskit_test::FileHolds(At(c.spelling), c.content));
        Found(At(c.spelling), 0, names, sizeof names);
        EXPECT_STREQ(c.name, names);
    }
    EXPECT_EQ(0, DosDelete(At("PAD .TXT "), 0));
    EXPECT_FALSE(doskit_test::FileHolds(At("PAD.TXT"), "pad"));
}

// Bytes that DOS's case map keeps as they are and DOSBox takes too: ╜, σ
// and ÷ in 437 (¢, Õ and ÷ in 850).
TEST_F(CharsTest, CodePageCharactersNameFilesAndFolders)
{
    const char *file = "\xBD\xE5" "CP.TXT";
    ASSERT_EQ(0, doskit_test::MakeDir(At("\xE5\xF6")));
    ASSERT_EQ(0, doskit_test::WriteFile(At("\xE5\xF6\\" "\xBD\xE5" "CP.TXT"), "cp"));
    EXPECT_TRUE(doskit_test::FileHolds(At("\xE5\xF6\\" "\xBD\xE5" "CP.TXT"), "cp"));
    char names[64];
    Found(At("\xE5\xF6\\?\xE5*.*"), 0, names, sizeof names);
    EXPECT_STREQ(file, names);
    EXPECT_EQ(0, DosMove(At("\xE5\xF6\\" "\xBD\xE5" "CP.TXT"), At("\xE5\xF6\\" "\xE5.TXT"), 0));
    Found(At("\xE5\xF6\\*.*"), 0, names, sizeof names);
    EXPECT_STREQ("\xE5.TXT", names);
    EXPECT_EQ(0, DosDelete(At("\xE5\xF6\\" "\xE5.TXT"), 0));
    EXPECT_EQ(0, doskit::DosRmDir(At("\xE5\xF6"), 0));
}

TEST_F(CharsTest, LettersAreUpperCasedThroughTheCaseMap)
{
    SKIP_WHERE_DOS_DEPARTS(CodePageNamesRefused);
    SKIP_WHERE_DOS_DEPARTS(CodePageCaseKept);
    ASSERT_EQ(0, doskit_test::WriteFile(At("CAF\x90.TXT"), "capital"));   // É
    ASSERT_EQ(0, doskit_test::WriteFile(At("caf\x82.txt"), "small"));     // é becomes E in 437
    ASSERT_EQ(0, doskit_test::WriteFile(At("\x81" "ber"), "umlaut"));     // ü becomes Ü
    char names[64];
    Found(At("*.*"), 0, names, sizeof names);
    EXPECT_TRUE(SameNames("CAF\x90.TXT/CAFE.TXT/\x9A" "BER", names)) << names;
    EXPECT_TRUE(doskit_test::FileHolds(At("CAFE.TXT"), "small"));
    EXPECT_TRUE(doskit_test::FileHolds(At("\x9A" "BER"), "umlaut"));
    Found(At("CAF?.TXT"), 0, names, sizeof names);
    EXPECT_TRUE(SameNames("CAF\x90.TXT/CAFE.TXT", names)) << names;
}

} // namespace
