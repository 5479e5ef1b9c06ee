// Drive letters and numbers, and making PathName and FileName objects.
#include <gtest/gtest.h>

#include "paths/PathName.h"

TEST(PathDriveLetters, NumbersOfLetters)
{
    // The number is the upper-case character code less 64: 'c' counts as 'C', 67 - 64 = 3. Nothing
    // is range-checked, so '[' gives 27 and '1' gives -15. Only a to z change case, so '{' stays
    // 123 and gives 59. 0xE9 counts as a signed char, -23 - 64 = -87.
    struct Case {
        char letter;
        INTEGER number;
    } cases[] = {
        {'A', 1}, {'a', 1}, {'c', 3}, {'Z', 26}, {'z', 26}, {'@', 0}, {'[', 27},
        {'{', 59}, {'1', -15}, {'\0', -64}, {static_cast<char>(0xE9), -87},
    };
    for (const Case &c : cases) {
        // Traced as a number because some of the characters, such as the terminator, do not print.
        SCOPED_TRACE(static_cast<int>(c.letter));
        EXPECT_EQ(c.number, PathName::DriveNumber(c.letter));
        const char text[] = {c.letter, ':', '\0'};
        EXPECT_EQ(c.number, PathName(text).DriveNumber());
    }
}

TEST(PathDriveLetters, EmptyPathHasTheTerminatorForItsDrive)
{
    // A capacity of -1 makes a path with no buffer at all, which must still read as an empty one.
    PathName withBuffer(""), withoutBuffer(-1);
    ASSERT_EQ(0, withoutBuffer.Capacity());
    EXPECT_EQ(-64, withBuffer.DriveNumber());
    EXPECT_EQ(-64, withoutBuffer.DriveNumber());
    EXPECT_EQ('\0', withBuffer.DriveLetter());
    EXPECT_EQ('\0', withoutBuffer.DriveLetter());
}

TEST(PathDriveLetters, LettersOfNumbers)
{
    EXPECT_EQ('A', PathName::DriveLetter(1));
    EXPECT_EQ('C', PathName::DriveLetter(3));
    EXPECT_EQ('Z', PathName::DriveLetter(26));
    // The reverse sum, 64 + 0, with no check that the number names a drive.
    EXPECT_EQ('@', PathName::DriveLetter(0));
    EXPECT_EQ('c', PathName("c:\\").DriveLetter());  // as stored
}

TEST(PathDriveLetters, SetDrive)
{
    PathName path(R"(C:\LONG\PATH)");
    // The whole path is replaced, not just its drive letter.
    path.SetDrive(4);
    EXPECT_STREQ("D:", path.Text());
    path.SetDrive("d");
    EXPECT_STREQ("d:", path.Text());
    // Only the first character of a text is used, in the case given.
    path.SetDrive("xyz");
    EXPECT_STREQ("x:", path.Text());
    path.SetDrive(0);  // a number, not a null text
    EXPECT_STREQ("@:", path.Text());
    // A variable cannot pass for a null pointer as the literal 0 can, so this takes the number
    // form without question.
    INTEGER three = 3;
    path.SetDrive(three);
    EXPECT_STREQ("C:", path.Text());

    // The first character of an empty or null text is the terminator.
    path.SetDrive("");
    EXPECT_STREQ("", path.Text());
    // Puts text back first, so that the null case has something to clear.
    path = "A:";
    path.SetDrive(static_cast<const char *>(nullptr));
    EXPECT_STREQ("", path.Text());

    PathName grows(0);
    grows.SetDrive(1);
    EXPECT_STREQ("A:", grows.Text());
    // Growth is exact: two characters and the terminator.
    EXPECT_EQ(3, grows.Capacity());

    // Assignment that cannot grow leaves the path as it was.
    char storage[2];
    // Room for one character only. "B:" needs two, and the path keeps "X" rather than a cut "B".
    PathName lent(1, storage);
    lent = "X";
    lent.SetDrive(2);
    EXPECT_STREQ("X", lent.Text());
}

TEST(PathNameType, ConstructorsForwardToString)
{
    char storage[11];
    PathName fromCapacity(255), fromZero(0), fromText(R"(C:\X)"), withRoom("ABC", 10),
        lent(10, storage);
    // Capacity() counts the terminator, so it is one more than the length asked for.
    EXPECT_EQ(256, fromCapacity.Capacity());
    EXPECT_EQ(1, fromZero.Capacity());
    EXPECT_STREQ(R"(C:\X)", fromText.Text());
    EXPECT_EQ(5, fromText.Capacity());
    EXPECT_EQ(11, withRoom.Capacity());
    EXPECT_STREQ("ABC", withRoom.Text());
    EXPECT_EQ(11, lent.Capacity());
    EXPECT_FALSE(lent.Owned());
    EXPECT_EQ(storage, lent.Text());

    PathName copy(withRoom);
    // A copy takes over the source's capacity, not just the four bytes that "ABC" needs.
    EXPECT_EQ(11, copy.Capacity());
    EXPECT_STREQ("ABC", copy.Text());

    FileName file(255), fileWithRoom("F.TXT", 20), fileLent(10, storage);
    EXPECT_EQ(256, file.Capacity());
    EXPECT_EQ(21, fileWithRoom.Capacity());
    EXPECT_FALSE(fileLent.Owned());
    // The letter passed in decides the result, not the object's text: F would be 6.
    EXPECT_EQ(1, fileWithRoom.DriveNumber('A'));  // a PathName in every other respect
}

TEST(PathNameType, AssignmentReturnsThePath)
{
    PathName path(0);
    (path = "C:").AppendPath(PathName("X"));
    // No backslash is put after a colon, while \DIR below does get one before Y.
    EXPECT_STREQ("C:X", path.Text());
    const STRING dir(R"(\DIR)");
    (path = dir).AppendPath(PathName("Y"));
    EXPECT_STREQ(R"(\DIR\Y)", path.Text());

    FileName file(0);
    (file = path).AppendPath(PathName("Z"));
    EXPECT_STREQ(R"(\DIR\Y\Z)", file.Text());
    file = "F";
    EXPECT_STREQ("F", file.Text());
}
