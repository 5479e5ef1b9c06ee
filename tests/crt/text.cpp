// The C routines the library relies on give the same results on both targets.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>
#include <strings.h>

TEST(CrtText, LengthCopyCompare)
{
    char buffer[8];
    EXPECT_EQ(0u, strlen(""));
    EXPECT_EQ(5u, strlen(strcpy(buffer, "hello")));
    EXPECT_STREQ("hello", buffer);
    EXPECT_LT(strcmp("a", "b"), 0);
    EXPECT_GT(strcmp("\xE9", "a"), 0);  // bytes compare unsigned
    EXPECT_EQ(0, strcasecmp("MiXeD", "mixed"));
    EXPECT_EQ(0, strncmp("abcX", "abcY", 3));
}

TEST(CrtText, CharacterSearch)
{
    const char *text = "a.b.c";
    EXPECT_EQ(text + 1, strchr(text, '.'));
    EXPECT_EQ(nullptr, strchr(text, 'x'));
    EXPECT_EQ(text + 5, strchr(text, 0));  // the terminator is part of the text
}

TEST(CrtText, MemoryRoutinesHandleOverlap)
{
    char buffer[] = "abcdef";
    memmove(buffer + 1, buffer, 4);
    EXPECT_STREQ("aabcdf", buffer);
    memmove(buffer, buffer + 2, 4);
    EXPECT_STREQ("bcdfdf", buffer);
    memset(buffer, 'z', 2);
    EXPECT_EQ(0, memcmp(buffer, "zzdf", 4));
}

TEST(CrtMath, PowersOfTenMatchTheHost)
{
    // The real formatter rounds with these: they must be the nearest doubles.
    EXPECT_EQ(1.0, pow(10.0, 0.0));
    EXPECT_EQ(0.1, pow(10.0, -1.0));
    EXPECT_EQ(0.001, pow(10.0, -3.0));
    EXPECT_EQ(1e-7, pow(10.0, -7.0));
    EXPECT_EQ(1e15, pow(10.0, 15.0));
    EXPECT_NEAR(1.4142135623730951, pow(2.0, 0.5), 1e-15);
}
