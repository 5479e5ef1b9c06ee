// The program's world: the DOS version, the environment, the program's own
// path and the command tail as typed (program_world.args where the runner passes it).
#include <gtest/gtest.h>

#include "kernel/DosExtras.h"
#include "platform/crt.h"
#include "support/Arguments.h"
#include "support/Target.h"

using namespace doskit;

TEST(World, Version)
{
    uint8_t major = 0, minor = 0xFF;
    EXPECT_EQ(0, DosQVersion(&major, &minor));
#if DOSKIT_HOSTED
    EXPECT_EQ(6, major);                           // the hosted DOS answers as DOS 6.22
    EXPECT_EQ(22, minor);
#else
    EXPECT_GE(major, 3);
#endif
}

TEST(World, EnvironmentStringsAndTheirValues)
{
    char entry[256];
    uint16_t offset = 0;
    int strings = 0;
    char firstName[64] = "";
    char firstValue[192] = "";
    uint16_t error;
    while ((error = DosScanEnvironment(&offset, entry, sizeof entry)) != kNoMoreFiles) {
        if (error == kInvalidData)
            continue;                              // longer than the buffer, skipped
        ASSERT_EQ(0, error);
        const char *equals = strchr(entry, '=');
        ASSERT_NE(nullptr, equals) << entry;
        size_t nameLength = static_cast<size_t>(equals - entry);
        if (strings++ == 0 && nameLength > 0 && nameLength < sizeof firstName &&
            strlen(equals + 1) < sizeof firstValue) {
            memcpy(firstName, entry, nameLength);
            firstName[nameLength] = 0;
            strcpy(firstValue, equals + 1);
        }
    }
    EXPECT_EQ(kNoMoreFiles, DosScanEnvironment(&offset, entry, sizeof entry));   // stays at the end
    ASSERT_GT(strings, 0);
    ASSERT_NE(0, firstName[0]);

    char value[192];
    EXPECT_EQ(0, DosQEnvironmentValue(firstName, value, sizeof value));
    EXPECT_STREQ(firstValue, value);
    for (char *c = firstName; *c; ++c)
        *c = static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c >= 'a' && *c <= 'z' ? *c - 'a' + 'A' : *c);
    EXPECT_EQ(0, DosQEnvironmentValue(firstName, value, sizeof value));   // case aside
    EXPECT_STREQ(firstValue, value);
    if (strlen(firstValue) > 0) {
        char small[1] = {'x'};
        EXPECT_EQ(kInvalidData, DosQEnvironmentValue(firstName, small, sizeof small));
        EXPECT_EQ(0, small[0]);
    }
    EXPECT_EQ(kFileNotFound, DosQEnvironmentValue("NO_SUCH_NAME_HERE", value, sizeof value));
    EXPECT_EQ(kFileNotFound, DosQEnvironmentValue("", value, sizeof value));
}

TEST(World, ProgramPathIsArgvZero)
{
    char path[128];
    uint16_t error = DosQProgramPath(path, sizeof path);
#if DOSKIT_HOSTED
    // The test program lies on no drive the runner maps.
    EXPECT_EQ(kFileNotFound, error);
    EXPECT_STREQ("", path);
#else
    ASSERT_EQ(0, error);
    EXPECT_STREQ(doskit_test::ArgumentVector()[0], path);
    EXPECT_EQ(0, strcmp(".COM", path + strlen(path) - 4)) << path;
    char small[4];
    EXPECT_EQ(kInvalidData, DosQProgramPath(small, sizeof small));
#endif
}

TEST(World, CommandTailAsTyped)
{
    char tail[kCommandTailSize];
    uint16_t count = 0xFFFF;
    EXPECT_EQ(0, DosQCommandTail(tail, &count));
    EXPECT_EQ(strlen(tail), count);
    if (doskit_test::StartedWithArgsFile()) {
        EXPECT_STREQ(" /A/S  two \"a b\"", tail);  // the blanks as typed, the quotes kept
    } else {
        // The host runner's arguments hold no blanks: each after one blank.
        char joined[kCommandTailSize] = "";
        for (int i = 1; i < doskit_test::ArgumentCount(); ++i) {
            strcat(joined, " ");
            strcat(joined, doskit_test::ArgumentVector()[i]);
        }
        EXPECT_STREQ(joined, tail);
    }
}
